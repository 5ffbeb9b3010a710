/*
 * Encodes a picture stream and, if wanted, a tone, each in memory, and then joins their pages into
 * one Ogg file. Each stream sorts its pages into an opening, further headers and data. The parts
 * of both are written in that order, because Ogg wants the first pages of all streams ahead of any
 * other page, and a player needs the headers before the data.
 */
#include "support/TinyFilm.h"

#include "engine/io/Files.h"

#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <array>
#include <cmath>

namespace Galeborne::Testing {

namespace {

constexpr int Side = 32;
constexpr int Frames = 10;
constexpr int SampleRate = 22050;

/// One logical stream, a page for each packet.
class OggStream {
public:
    explicit OggStream(int serial) { ogg_stream_init(&state, serial); }
    ~OggStream() { ogg_stream_clear(&state); }

    void Add(ogg_packet& packet) {
        ogg_stream_packetin(&state, &packet);
        // Packet 0 makes the opening, 1 and 2 the remaining headers, and those from 3 on the data.
        // Both codecs begin with three header packets.
        std::string& part = packet.packetno == 0 ? Opening : packet.packetno < 3 ? Headers : Data;
        // Flushing closes a page even when it is not full, which keeps packets of different parts
        // off the same page. It loops because a large packet can span several pages.
        for (ogg_page page; ogg_stream_flush(&state, &page) > 0;)
            part.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
    }

    std::string Opening, Headers, Data;

private:
    ogg_stream_state state{};
};

void EncodePicture(OggStream& stream) {
    th_info info;
    th_info_init(&info);
    info.frame_width = info.frame_height = info.pic_width = info.pic_height = Side;
    info.fps_numerator = Frames;
    info.fps_denominator = 1;
    // Without chroma subsampling all three planes are of full size, so they can share one width,
    // height and stride below.
    info.pixel_fmt = TH_PF_444;
    info.quality = 63;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_comment comments;
    th_comment_init(&comments);
    ogg_packet packet;
    while (th_encode_flushheader(encoder, &comments, &packet) > 0) stream.Add(packet);

    constexpr uint8_t Black[] = {16, 128, 128}, Red[] = {81, 90, 240}, Blue[] = {41, 240, 110};
    for (int frame = 0; frame < Frames; ++frame) {
        std::array<std::array<uint8_t, size_t{Side} * Side>, 3> pixels{};
        th_ycbcr_buffer planes;
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i].fill(Black[i]);
            // The first 512 of the 1024 pixels are the upper 16 rows. Frames 0 to 4 get red there
            // and 5 to 9 blue.
            std::fill_n(pixels[i].begin(), Side * Side / 2, frame < Frames / 2 ? Red[i] : Blue[i]);
            planes[i] = {Side, Side, Side, pixels[i].data()};
        }
        // The encoder is drained after each frame. The flag is true for frame 9 alone and marks
        // the end of the stream.
        th_encode_ycbcr_in(encoder, planes);
        while (th_encode_packetout(encoder, frame == Frames - 1, &packet) > 0) stream.Add(packet);
    }
    th_encode_free(encoder);
}

void EncodeTone(OggStream& stream) {
    vorbis_info info;
    vorbis_comment comments;
    vorbis_dsp_state encoder;
    vorbis_block block;
    vorbis_info_init(&info);
    vorbis_comment_init(&comments);
    vorbis_encode_init_vbr(&info, 1, SampleRate, 0.3f);
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    std::array<ogg_packet, 3> headers{};
    vorbis_analysis_headerout(&encoder, &comments, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) stream.Add(header);

    float* samples = vorbis_analysis_buffer(&encoder, SampleRate)[0];
    for (int i = 0; i < SampleRate; ++i) samples[i] = 0.3f * std::sin(float(i) / 8);
    vorbis_analysis_wrote(&encoder, SampleRate);
    // Writing zero samples tells the encoder that the input is over, so that it gives out the last
    // blocks too.
    vorbis_analysis_wrote(&encoder, 0);
    for (ogg_packet packet; vorbis_analysis_blockout(&encoder, &block) == 1;)
        if (vorbis_analysis(&block, &packet) == 0) stream.Add(packet);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_info_clear(&info);
}

}

void WriteTinyFilm(const std::filesystem::path& file, bool withSound) {
    OggStream picture(1), sound(2);
    EncodePicture(picture);
    if (withSound) EncodeTone(sound);
    // Without sound the second stream was never fed, and its three parts add nothing.
    Files::WriteAtomically(file, picture.Opening + sound.Opening + picture.Headers + sound.Headers + picture.Data +
                                     sound.Data);
}

}
