#pragma once
// Starts SDL, SDL_ttf and SDL_image for the life of the object. Headless sessions start no video
// subsystem at all: the software renderer draws into memory surfaces without one.
namespace wex::sdl {

class SdlSession {
public:
    enum class Video { None, Window };
    // Throws GameError when SDL cannot start.
    explicit SdlSession(Video video);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool hasVideo() const { return video_; }

private:
    bool video_ = false;
};

}  // namespace wex::sdl
