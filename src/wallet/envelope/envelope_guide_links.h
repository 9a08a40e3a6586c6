#pragma once
// InstallEnvelopeGuideLinks: connects the two red-envelope pop-ups and the tutorial: the
// pop-ups' tutorial hooks (EnvelopeLinks.showGuide for steps 8 and 9, guideIsComplete) reach
// GuideMgr, and the tutorial's steps 8 and 9 find the parts they lift (GuideLinks).
void InstallEnvelopeGuideLinks();
