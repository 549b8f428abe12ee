#include <gtest/gtest.h>

#include "core/types/type_set.h"
#include "formats/gpsdata/gps_items.h"
#include "formats/gpsdata/gpx/gpx.h"
#include "formats/gpsdata/gpx/xml_document.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

// The labels, or what the log says of a failure.
std::string Load(std::string_view bytes) {
    ClearLog();
    map_t map;
    CGpxLoader loader;
    EXPECT_TRUE(loader.Probe(bytes));
    if (loader.Load(bytes, "file.gpx", map) != load_result_t::kLoaded)
        return GetLogText();
    std::string labels;
    for (const rgn_t* item = map.first_created; item; item = item->next_created)
        labels += Format("%s:%zu;", item->label.CStr(), item->elements.empty() ? 1 : item->elements[0].points.size());
    return labels;
}

TEST(MsXml, ReadsGpxOfBothVersionsInAnyEncoding) {
    for (const char* sample : {"gpsdata/walk.gpx", "gpsdata/walk-1.1.gpx"}) {
        EXPECT_EQ(Load(ReadTestFile(SamplePath(sample))),
                  "Ворота:1;Родник:1;Camp:1;SW Pit:1;Bare:1;Утро:5;Evening:4;Маршрут 1:3;Ворота:1;Родник:1;Camp:1;");
    }
    const std::u16string wide = u"\uFEFF<?xml version='1.0'?><gpx><wpt lat='1' lon='2'><name>Я</name></wpt></gpx>";
    EXPECT_EQ(Load({reinterpret_cast<const char*>(wide.data()), 2 * wide.size()}), "Я:1;");
    EXPECT_EQ(Load("<?xml version='1.0' encoding='windows-1251'?><gpx><wpt lat='1' "
                   "lon='2'><name><![CDATA[Я<]]></name></wpt></gpx>"),
              "Я<:1;");
    EXPECT_EQ(Load("<?xml version='1.0'?><kml/>"), "");
    EXPECT_EQ(Load("<?xml version='1.0'?><gpx><wpt>"), "WARNING: XML loading has failed.");
}

// The parser tells no places: they are found in the file's own text, whatever its width.
TEST(MsXml, NamesThePlaceOfAPointOffTheEarth) {
    const std::u16string text =
        u"<?xml version='1.0'?><gpx><!-- <wpt/> --><wpt lat='95' lon='2'/><wpt lat='1' lon='2'/></gpx>";
    const size_t at = text.find(u"<wpt lat='95'");
    std::string narrow;
    for (const char16_t c : text)
        narrow += static_cast<char>(c);
    const std::u16string wide = u"\uFEFF" + text;
    const std::pair<std::string, size_t> cases[] = {
        {narrow, at}, {{reinterpret_cast<const char*>(wide.data()), 2 * wide.size()}, 2 * (at + 1)}};
    for (const auto& [bytes, offset] : cases) {
        EXPECT_EQ(Load(bytes), ":1;");
        EXPECT_PRED2(Contains, GetLogText(),
                     Format("WARNING (offset %zXh): Point (2, 95) is not on the earth. It will be ignored.", offset));
    }
}

// A logger's first fixes without a position leave its first segment empty: the points of the next one carry the
// details. A route left with one point is dropped, named at its own place.
TEST(MsXml, GivesTheDetailsToTheFirstSegmentWithPointsAndPlacesADroppedRoute) {
    const std::string file =
        "<?xml version='1.0'?><gpx><trk><name>t</name><trkseg><trkpt lat='nan' lon='nan'/></trkseg>"
        "<trkseg><trkpt lat='1' lon='2'><ele>5</ele><time>2006-08-05T07:00:00Z</time></trkpt></trkseg></trk>"
        "<rte><name>r</name><rtept lat='nan' lon='2'/><rtept lat='1' lon='2'/></rte></gpx>";
    map_t map;
    CGpxLoader loader;
    ASSERT_EQ(map.Load(file, "file.gpx", loader), load_result_t::kLoaded);
    const rgn_t& track = ObjectLabelled(map, "t");
    ASSERT_EQ(track.elements.size(), 1u);
    const track_point_info_t& details = GpsInfo<track_info_t>(track)->point_data.at(0);
    EXPECT_EQ(details.altitude, 5);
    EXPECT_TRUE(details.time);
    const std::string log = GetLogText();
    EXPECT_FALSE(Contains(log, "offset 0h")) << log;
    EXPECT_PRED2(Contains, log,
                 Format("WARNING (offset %zXh): Route 'r' has 1 point(s) and no length. It will be ignored.",
                        file.find("<rte>")));
}

TEST(MsXml, FindsAttributesInAnyCase) {
    std::string found;
    VisitGpxRoots("<gpx Lat='1' LON='2'/>", [&](const IXmlElement& element) {
        found = element.Attribute("lat") + ";" + element.Attribute("lon") + ";" + element.Attribute("ele");
    });
    EXPECT_EQ(found, "1;2;");
}

TEST(MsXml, FetchesNothingThatAFileNames) {
    const temp_folder_t folder;
    const std::string secret = folder.Write("secret.txt", "secret");
    const std::string labels = Load("<?xml version='1.0'?><!DOCTYPE gpx [<!ENTITY e SYSTEM 'file:///" + secret +
                                    "'>]><gpx><wpt><name>&e;</name></wpt></gpx>");
    EXPECT_EQ(labels.find("secret"), labels.npos) << labels;
}

}  // namespace
