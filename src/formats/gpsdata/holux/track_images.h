// The track logs of Holux and ALAN receivers: a block of points for each slot, and a table of track headers.
#pragma once

#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"
#include "formats/gpsdata/holux/device_image.h"

namespace holux {

enum class track_format_t { kTrk, kTkl, kTlg, kTrl3CF, kTrl };

class CTrackImageLoader : public CGpsLoader {
public:
    explicit CTrackImageLoader(track_format_t format) : format_(format) {}
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;

    track_format_t format_;
};

// Warns of what the image has no room for.
class CTrackImageExport : public CGpsExport {
public:
    explicit CTrackImageExport(track_format_t format);
    void Write(const map_t& map, CFileWriter& out) override;

private:
    track_format_t format_;
};

}  // namespace holux

using CHoluxTrkLoader = holux::CFormat<holux::CTrackImageLoader, holux::track_format_t::kTrk>;
using CHoluxTrkExport = holux::CFormat<holux::CTrackImageExport, holux::track_format_t::kTrk>;
using CTklLoader = holux::CFormat<holux::CTrackImageLoader, holux::track_format_t::kTkl>;
using CHoluxTklExport = holux::CFormat<holux::CTrackImageExport, holux::track_format_t::kTkl>;
using CAlanTlgLoader = holux::CFormat<holux::CTrackImageLoader, holux::track_format_t::kTlg>;
using CAlanTrl3CFLoader = holux::CFormat<holux::CTrackImageLoader, holux::track_format_t::kTrl3CF>;
using CAlanTrl3CFExport = holux::CFormat<holux::CTrackImageExport, holux::track_format_t::kTrl3CF>;
using CAlanTrlLoader = holux::CFormat<holux::CTrackImageLoader, holux::track_format_t::kTrl>;
using CAlanTrlExport = holux::CFormat<holux::CTrackImageExport, holux::track_format_t::kTrl>;
