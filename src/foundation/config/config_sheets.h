/*
 * Gives each row class a sheet type of its own by deriving an empty final class from TableSheetOf,
 * and brings in the row headers, so one include is enough to use the row types. Declaring a class
 * here does not register its sheet: RegisterConfigSheets names the row types itself, in the same
 * grouping by workbook, and a new sheet needs an entry in both places.
 */
#pragma once
// The sheet class of each configuration sheet, named workbook_sheet_Sheet.
#include "foundation/config/cat_rows.h"
#include "foundation/config/game_value_rows.h"
#include "foundation/config/guide_data_rows.h"
#include "foundation/config/main_config_rows.h"
#include "foundation/config/new_tables_rows.h"
#include "foundation/config/piggy_bank_config_rows.h"
#include "foundation/config/propxlsx_rows.h"
#include "foundation/config/red_withdraw_config_rows.h"
#include "foundation/config/table_sheet.h"
#include "foundation/config/twisted_config_rows.h"

namespace wex {

// The name joins the row's kWorkbook and kSheet, so "Cat" and "Fly" give Cat_Fly_Sheet. The
// template argument is what ties the class to its columns.
class Cat_Fly_Sheet final : public TableSheetOf<Fly> {};
class Cat_TaskGet_Sheet final : public TableSheetOf<TaskGet> {};

class GameValue_Share_Sheet final : public TableSheetOf<Share> {};
class GameValue_StarScore_Sheet final : public TableSheetOf<StarScore> {};

class GuideData_Guide_Sheet final : public TableSheetOf<Guide> {};

// ConfigMgr scans this sheet from the top for the first bound above ecpm, so the order of its rows
// affects prices.
class MainConfig_EcpmConfig_Sheet final : public TableSheetOf<EcpmConfig> {};
class MainConfig_LargeCashConfig_Sheet final : public TableSheetOf<LargeCashConfig> {};
class MainConfig_LoteryEcpmConfig_Sheet final : public TableSheetOf<LoteryEcpmConfig> {};
class MainConfig_LoteryFillConfig_Sheet final : public TableSheetOf<LoteryFillConfig> {};
class MainConfig_LotteryConfig_Sheet final : public TableSheetOf<LotteryConfig> {};
class MainConfig_RandomName_Sheet final : public TableSheetOf<RandomName> {};
class MainConfig_RedValueConfig_Sheet final : public TableSheetOf<RedValueConfig> {};
class MainConfig_SevenWithDrawConfig_Sheet final : public TableSheetOf<SevenWithDrawConfig> {};
class MainConfig_SignRedConfig_Sheet final : public TableSheetOf<SignRedConfig> {};
class MainConfig_VedioConfig_Sheet final : public TableSheetOf<VedioConfig> {};

class PiggyBankConfig_PiggBankKeys_Sheet final : public TableSheetOf<PiggBankKeys> {};
class PiggyBankConfig_PiggyBankSection_Sheet final : public TableSheetOf<PiggyBankSection> {};

class Propxlsx_PropData_Sheet final : public TableSheetOf<PropData> {};

// Row order and ids both count here: GetDynamicValue searches from the last row up, and
// IsRestrictWD looks for the id one above the value level.
class RedWithdrawConfig_DynamicRedConfig_Sheet final : public TableSheetOf<DynamicRedConfig> {};
// Needs at least one row, or ReturnHBMult throws.
class RedWithdrawConfig_HBMultiple_Sheet final : public TableSheetOf<HBMultiple> {};
class RedWithdrawConfig_LuckyConfig_Sheet final : public TableSheetOf<LuckyConfig> {};
class RedWithdrawConfig_LuckySection_Sheet final : public TableSheetOf<LuckySection> {};
class RedWithdrawConfig_RedSchduleSection_Sheet final : public TableSheetOf<RedSchduleSection> {};
class RedWithdrawConfig_RedSection_Sheet final : public TableSheetOf<RedSection> {};
class RedWithdrawConfig_VideoDamping_Sheet final : public TableSheetOf<VideoDamping> {};
class RedWithdrawConfig_WithdrawConfig_Sheet final : public TableSheetOf<WithdrawConfig> {};
class RedWithdrawConfig_WithdrawDamping_Sheet final : public TableSheetOf<WithdrawDamping> {};

class TwistedConfig_DebrisConfig_Sheet final : public TableSheetOf<DebrisConfig> {};
class TwistedConfig_ScheduleConfig_Sheet final : public TableSheetOf<ScheduleConfig> {};
class TwistedConfig_TaskConfig_Sheet final : public TableSheetOf<TaskConfig> {};
class TwistedConfig_TwistedWDConfig_Sheet final : public TableSheetOf<TwistedWDConfig> {};

// The identifiers are Chinese, like the row class, so the compiler must read this header in the
// encoding it is saved in.
class 新增的表_炸弹飞现金_Sheet final : public TableSheetOf<炸弹飞现金> {};

}  // namespace wex
