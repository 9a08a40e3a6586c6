/*
 * Each link is a lambda that looks up its singleton only when called, so installing reads no level
 * data; the links must be in place before a count without a stored record is made.
 */
#include "activities/lottery/order_links.h"

#include "activities/lottery/order_system_control.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_tables.h"
#include "screens/popups/pass_pop.h"

void InstallOrderLinks() {
    OrderSystemControl::LevelSource levels;
    levels.UnlockLevel = [] { return wex::DataManager::Instance().data.UnlockLevel; };
    levels.TickLevel = [] { return wex::MainTables::Get().GetTickLevel(); };
    levels.TicketLevel = [] { return wex::MainTables::Get().InitTicketLevel(); };
    OrderSystemControl::Levels = std::move(levels);
    PassPopLinks::addOrderLevel = [](int n) { OrderSystemControl::Instance().AddOrderLevel(n); };
}
