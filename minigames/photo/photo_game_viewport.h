// PhotoGame_viewport: the phone's view. Every frame of play it decides whether the aim is right (the
// focus point within 0.2 of the marker); the shutter freezes the view, flashes black and judges the
// shot: a good one types the scene's message and brings up the share panel, a bad one is commented
// on (the fourth fails). A press on the share panel slides it up to the friends.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "engine/routine/routine.h"

class PhotoGame_button;
class PhotoGame_friendHolder;

class PhotoGame_viewport : public eng::Component {
public:
    static constexpr float kAimReach = 0.2f;
    static constexpr float kPanelHidden = -6, kPanelPeek = -5, kPanelUp = 4;

    eng::Ref<eng::Object> FocusPoint;
    eng::Ref<eng::Object> Emoji;
    eng::Ref<eng::Object> Aim;
    eng::Ref<eng::Object> ShareButton;
    std::shared_ptr<eng::AudioClip> Snap;
    std::shared_ptr<eng::AudioClip> CorrectAim;
    eng::Ref<PhotoGame_button> SnapButton;
    eng::Ref<PhotoGame_friendHolder> FriendHolder;
    eng::Vec2 EmojiStartPos;
    bool EmojiVisible = false;
    int Attempts = 0;
    bool isPlaying = false;
    bool correctAim = false;
    bool panelUp = false;  // the share panel has been slid all the way up

    template <class T>
    static void DeclareFields(eng::Fields<T>& f) {
        f("FocusPoint", &T::FocusPoint)("Emoji", &T::Emoji)("Aim", &T::Aim)("ShareButton", &T::ShareButton)(
            "Snap", &T::Snap)("CorrectAim", &T::CorrectAim)("SnapButton", &T::SnapButton)("FriendHolder", &T::FriendHolder);
    }

    void Reset();
    void Update() override;
    eng::Routine Shoot();
    // The share panel all the way up; the friends can be scrolled.
    void ShowContacts();
    void ShowEmoji();
    void HideEmoji();
    void SnapEmoji();
    void UnsnapEmoji();

    eng::Routine DistanceCheck();
    eng::Routine KeepPlaying();
    eng::Routine ShowShare();
    void PlaySnapAudio();
};
