#include "core/file_writer.h"
#include "raster/ozi/calibration.h"

namespace {

// The format has lines for so many points, used or not.
constexpr int kPointLines = 30;

std::string DegreesAndMinutes(double degrees, char positive, char negative) {
    const double whole = std::floor(std::abs(degrees));
    return Format("  %d,  %.3f,%c", static_cast<int>(whole), (std::abs(degrees) - whole) * 60,
                  degrees > 0 ? positive : negative);
}

void WritePointPosition(CFileWriter& out, point_t position) {
    out.Printf(",in, deg,%s,%s, grid,   ,           ,           ,N\r\n",
               DegreesAndMinutes(position.y, 'N', 'S').c_str(), DegreesAndMinutes(position.x, 'E', 'W').c_str());
}

}  // namespace

void WriteCalibration(CFileWriter& out, const calibrated_picture_t& picture) {
    const rect_t& area = picture.area;
    const corners_t corners{{{area.x0, area.y1}, {area.x1, area.y1}, {area.x1, area.y0}, {area.x0, area.y0}}};

    out.WriteText(kOziMapSignature);
    for (const std::string_view rest_of_line : {std::string_view(" Version 2.1"), picture.title, picture.path}) {
        out.WriteText(rest_of_line);
        out.WriteText("\r\n");
    }
    out.WriteText(
        "1   TIFF scale factor\r\n"
        "WGS 84,,   0.0000,   0.0000,WGS 84\r\n"
        "Reserved 1\r\n"
        "Reserved 2\r\n"
        "Magnetic Variation,,,W\r\n"
        "Map Projection,Latitude/Longitude,PolyCal,No,AutoCalOnly,No,BSBUseWPX,Yes\r\n");

    out.WriteText("Point01,xy,    0,    0");
    WritePointPosition(out, corners[0]);
    out.Printf("Point02,xy, %d,  %d", picture.right, picture.bottom);
    WritePointPosition(out, corners[2]);
    for (int number = 3; number <= kPointLines; ++number) {
        out.Printf(
            "Point%02d,xy,     ,     ,in, deg,    ,        ,N,    ,        ,W, grid,   ,           ,           ,N\r\n",
            number);
    }

    out.WriteText(
        "Projection Setup,,,,,,,\r\n"
        "Map Feature = MF ; Map Comment = MC     These follow if they exist\r\n"
        "Track File = TF      These follow if they exist\r\n"
        "Moving Map Stuff = MM?    These follow if they exist\r\n"
        "MM0,Yes\r\n"
        "MMPNUM,4\r\n"
        "MMPXY,1,0,0\r\n");
    out.Printf("MMPXY,2,%d,0\r\n", picture.right);
    out.Printf("MMPXY,3,%d,%d\r\n", picture.right, picture.bottom);
    out.Printf("MMPXY,4,0,%d\r\n", picture.bottom);
    for (int i = 0; i < std::ssize(corners); ++i)
        out.Printf("MMPLL,%d, %.6f, %.6f\r\n", i + 1, corners[i].x, corners[i].y);
    out.WriteText("MOP,Map Open Position,0,0\r\n");
    out.Printf("IWH,Map Image Width/Height,%d,%d\r\n", picture.width, picture.height);
}
