#pragma once
#include <QImage>

namespace quenta::reports {

// The four small pictures beside the headings of the financial profile and of the builder's
// portrait sample: two for debt management, two for wealth building. Drawn once, 96 x 96.
enum class ReportPicture { Calendar, CutCard, CoinStack, GrowthChart };

QImage DrawReportPicture(ReportPicture picture);

} // namespace quenta::reports
