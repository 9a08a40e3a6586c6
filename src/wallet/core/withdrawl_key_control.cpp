/*
 * Makes the one key holder on the first call and returns that same object afterwards.
 */
#include "wallet/core/withdrawl_key_control.h"

WithDrawlKeyControl& WithDrawlKeyControl::Instance() {
    static WithDrawlKeyControl instance;
    return instance;
}
