// The text files of Garmin's PCX5. A line's first letter tells what it holds, and a header line where its columns are.
// Whatever its extension, a file yields all the waypoints, routes and tracks in it.
#pragma once

#include "formats/gpsdata/gps_reader.h"

class CPCX5Loader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

using CPCX5TrkLoader = CPCX5Loader;
using CPCX5WptLoader = CPCX5Loader;
using CPCX5RteLoader = CPCX5Loader;
