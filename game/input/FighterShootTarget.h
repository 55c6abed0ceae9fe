#pragma once

// The player-flown fighter as planet-mode input sees it: the fire control sets its shooting
// flag. The fighter attaches itself to the input controller when it is created and detaches
// itself when it is destroyed; a fighter that dies attached detaches itself.

class FighterShootTarget {
public:
    FighterShootTarget() = default;
    FighterShootTarget(const FighterShootTarget&) = delete;
    FighterShootTarget& operator=(const FighterShootTarget&) = delete;
    virtual ~FighterShootTarget() { Detach(this); }

    // The attached fighter, or null.
    static FighterShootTarget* Attached() { return s_attached; }
    static void Attach(FighterShootTarget* fighter) { s_attached = fighter; }
    // Clears the attachment only if fighter holds it.
    static void Detach(const FighterShootTarget* fighter) {
        if (s_attached == fighter) s_attached = nullptr;
    }

    // The fire control (or the space key) went down (true) or up (false).
    virtual void SetShooting(bool shooting) = 0;

private:
    static inline FighterShootTarget* s_attached = nullptr;
};
