/*
 * Plays Ogg films with Theora pictures and Vorbis sound. The file is split once into video
 * packets, which a film shares with the readers it opens; each reader has its own decoder and
 * position. The first three packets set up the decoder, and each later one is a frame, timed by
 * its number alone. Sound is not kept but read from the file again when asked for, so the file
 * must still be in place then.
 */
#include "engine/desktop/FileDecoder.h"
#include "engine/core/ScopeGuard.h"
#include "engine/io/Files.h"

#include <theora/theoradec.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstring>
#include <stdexcept>

namespace Galeborne {

namespace {

using Packets = std::vector<std::vector<uint8_t>>;

/// Identification, comments and code books come before the first frame.
constexpr size_t HeaderPackets = 3;

struct OggContents {
    Packets Video;
    bool HasSound = false;
};

// A stream names its codec at the start of its first page, so later pages never match.
bool Begins(const ogg_page& page, std::string_view signature) {
    const std::string_view body(reinterpret_cast<const char*>(page.body), page.body_len);
    return ogg_page_bos(&page) && body.starts_with(signature);
}

OggContents Demultiplex(const std::string& bytes) {
    ogg_sync_state sync{};
    // Zeroed, so that the guard may clear it even when no video is found, and so that
    // ogg_stream_check reports it as not yet set up.
    ogg_stream_state video{};
    ogg_sync_init(&sync);
    const ScopeGuard release([&] {
        ogg_stream_clear(&video);
        ogg_sync_clear(&sync);
    });
    // One buffer takes the whole file, so the page loop never has to supply more.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    if (!buffer || bytes.empty()) throw std::runtime_error("it cannot be read");
    std::ranges::copy(bytes, buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

    OggContents contents;
    for (ogg_page page; ogg_sync_pageout(&sync, &page) > 0;) {
        contents.HasSound |= Begins(page, "\x01vorbis");
        if (contents.Video.empty() && ogg_stream_check(&video) != 0 && Begins(page, "\x80theora"))
            ogg_stream_init(&video, ogg_page_serialno(&page));
        // Fails for pages of another stream, such as the sound's, and for those that come before
        // the video's first page.
        if (ogg_stream_pagein(&video, &page) != 0) continue;
        // libogg owns a packet's memory and reuses it, so the bytes are copied.
        for (ogg_packet packet; ogg_stream_packetout(&video, &packet) > 0;)
            contents.Video.emplace_back(packet.packet, packet.packet + packet.bytes);
    }
    return contents;
}

SoundClipPtr ReadVorbis(const std::filesystem::path& file) {
    OggVorbis_File sound{};
    if (ov_fopen(file.c_str(), &sound) != 0) throw std::runtime_error("the film's sound cannot be read");
    const ScopeGuard release([&] { ov_clear(&sound); });
    const vorbis_info format = *ov_info(&sound, 0);
    if (format.channels > 2) throw std::runtime_error("only mono and stereo sound can be played");

    std::vector<int16_t> samples;
    std::array<int16_t, 4096> block{};
    constexpr bool BigEndian = std::endian::native == std::endian::big;
    // ov_read answers in bytes: 4096 of them are 2048 samples, or 1024 for each of two channels.
    for (long size = 0;
         (size = ov_read(&sound, reinterpret_cast<char*>(block.data()), sizeof block, BigEndian, 2, 1, nullptr)) > 0;)
        samples.insert(samples.end(), block.begin(), block.begin() + size / 2);
    return std::make_shared<SoundClip>(std::move(samples), format.channels, static_cast<int>(format.rate));
}

class TheoraReader final : public FilmReader {
public:
    TheoraReader(std::shared_ptr<const OggContents> source, std::filesystem::path path)
        : contents(std::move(source)), file(std::move(path)) {
        th_comment comments;
        th_setup_info* setup = nullptr;
        th_info_init(&info);
        th_comment_init(&comments);
        // The setup data serves only to create the decoder, so it goes when the constructor ends,
        // even by an exception.
        const ScopeGuard release([&] {
            th_setup_free(setup);
            th_comment_clear(&comments);
        });
        if (contents->Video.size() <= HeaderPackets) throw std::runtime_error("it holds no Theora frames");
        // A result of 0 would mean that picture data came where a header was due.
        while (next < HeaderPackets)
            if (ogg_packet packet = TakePacket(); th_decode_headerin(&info, &comments, &setup, &packet) <= 0)
                throw std::runtime_error("its Theora headers are broken");
        decoder.reset(th_decode_alloc(&info, setup));
        if (!decoder) throw std::runtime_error("its Theora headers are broken");
    }

    glm::ivec2 Size() const { return {info.pic_width, info.pic_height}; }
    double Length() const { return StartOf(contents->Video.size()); }

    SoundClipPtr ReadSound() override { return contents->HasSound ? ReadVorbis(file) : nullptr; }

    // Theora frames build on earlier ones, so every frame that is due gets decoded, but only the
    // last is written out. At 25 frames a second a first call with 0.1 decodes three, which start
    // at 0, 0.04 and 0.08. A time before the next frame decodes nothing and leaves the picture
    // alone.
    bool Advance(double seconds, Texture& picture) override {
        const size_t before = next;
        while (next < contents->Video.size() && StartOf(next) <= seconds)
            if (const ogg_packet packet = TakePacket(); th_decode_packetin(decoder.get(), &packet, nullptr) < 0)
                throw std::runtime_error("a frame of the film is broken");
        if (next != before) WriteFrame(picture);
        return seconds < Length();
    }

private:
    // At 30 frames a second packet 3 starts at 0 and packet 33 at 1. The index one past the last
    // packet gives the film's length.
    double StartOf(size_t packet) const {
        return double(packet - HeaderPackets) * info.fps_denominator / info.fps_numerator;
    }

    ogg_packet TakePacket() {
        const std::vector<uint8_t>& bytes = contents->Video[next];
        // The packet borrows its bytes from contents. Reading it also moves next on, and b_o_s is
        // set for packet 0 alone.
        return {.packet = const_cast<uint8_t*>(bytes.data()), .bytes = long(bytes.size()), .b_o_s = next++ == 0};
    }

    /// Studio-range BT.601, which is what Theora stores.
    void WriteFrame(Texture& picture) const {
        th_ycbcr_buffer planes;
        th_decode_ycbcr_out(decoder.get(), planes);
        // The colour planes have half the width except in 4:4:4, and half the height only in
        // 4:2:0, where pixel (7, 5) takes colour sample (3, 2).
        const int shiftX = info.pixel_fmt != TH_PF_444, shiftY = info.pixel_fmt == TH_PF_420;
        uint8_t* out = picture.EditBytes().data();
        // Copies only the visible part of the coded frame, lowest row first.
        for (int y = int(info.pic_y + info.pic_height) - 1; y >= int(info.pic_y); --y) {
            for (int x = int(info.pic_x); x < int(info.pic_x + info.pic_width); ++x) {
                // Fixed point with 8 fraction bits, where 128 rounds. For a grey, luma 16 gives 0
                // and 235 gives 65390 >> 8 = 255; strong colours overshoot, hence the clamp.
                const int luma = 298 * (planes[0].data[y * planes[0].stride + x] - 16) + 128;
                const int blue = planes[1].data[(y >> shiftY) * planes[1].stride + (x >> shiftX)] - 128;
                const int red = planes[2].data[(y >> shiftY) * planes[2].stride + (x >> shiftX)] - 128;
                for (const int channel : {luma + 409 * red, luma - 100 * blue - 208 * red, luma + 516 * blue})
                    *out++ = static_cast<uint8_t>(std::clamp(channel >> 8, 0, 255));
                *out++ = 255;
            }
        }
    }

    std::shared_ptr<const OggContents> contents;
    std::filesystem::path file;
    th_info info{};
    std::unique_ptr<th_dec_ctx, decltype(&th_decode_free)> decoder{nullptr, th_decode_free};
    size_t next = 0;
};

class TheoraFilm final : public Film {
public:
    explicit TheoraFilm(const std::filesystem::path& file)
        : contents(std::make_shared<OggContents>(Demultiplex(Files::Read(file).value_or("")))), file(file) {
        // This reader goes no further than the headers, and refuses a film with broken ones before
        // anyone opens it.
        const TheoraReader headers(contents, file);
        Width = headers.Size().x;
        Height = headers.Size().y;
        Length = headers.Length();
        HasSound = contents->HasSound;
    }

    std::unique_ptr<FilmReader> Open() const override { return std::make_unique<TheoraReader>(contents, file); }

private:
    std::shared_ptr<const OggContents> contents;
    std::filesystem::path file;
};

}

FilmPtr FileDecoder::DecodeFilm(const std::filesystem::path& file) {
    return std::make_shared<TheoraFilm>(file);
}

}
