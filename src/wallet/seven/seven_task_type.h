#pragma once
// SevenTaskType: the kind of a seven-day task, the second argument of
// SevenWithdrawDataMgr::AddTaskData and the `taskType` column of the sheet "SevenWithDrawConfig".
enum class SevenTaskType {
    Test = 0,               // the panel's test button
    LevelPassed = 1,        // a passed level
    StarlightBox = 2,       // the star box opened
    ChallengeBox = 3,       // the challenge box opened
    EnvelopeOpened = 4,     // a step-2 red-envelope pop-up set up
    WithdrawSucceeded = 5,  // a withdrawal the host reported as a plain success
};
