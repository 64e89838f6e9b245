// Each shipped template, converted for its own model, is a project the converter reads
// through to its end: its saved menus and blocks raise nothing, and the only complaint
// is that it has no script yet.
#include "endtoend.h"

#include "converter/converter.h"

namespace {

class ShippedTemplateConverts : public EndToEndTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedTemplateConverts, StopsOnlyForWantOfAGreenFlag) {
  const QString model = QLatin1String(GetParam());
  QString out;
  EXPECT_FALSE(Converter::Convert(out, Converter::WithPointSeparators(TemplateProject(model)), model,
                                  QStringLiteral("/home/ana/new.sb2")));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].message.startsWith(QLatin1String("Program does not contain any green flag blocks")))
      << boxes.shown[0].message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Models, ShippedTemplateConverts,
                         ::testing::Values("KOBRIX-1W", "KOBRIX-2W", "KOBRIX-3W", "KOBRIX-4W", "KOBRIX-4T",
                                           "KOBRIX-5T", "KOBRIX-6T"),
                         [](const auto& info) { return std::string(info.param + 7); });

}  // namespace
