#pragma once
// InstallTopUpPopups: the purchase, top-up and reward pop-ups join the game: their template
// components, and the collectable pieces' and the ticket level's "+1" reward pop-up
// (PieceLinks::showReward, LevelEndLinks::showTicketReward).
void InstallTopUpPopups();

// The template components of BuyPop, AddPop and RewardPop (also for tests that load the templates
// without the boot).
void registerTopUpComponents();
