// Sounds, music and movies of the data folder, synthesised here: effects, one song, movie clips.
#include "tools/datagen/Sounds.h"

#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "core/Random.h"
#include "graphics/Sound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

namespace datagen {
namespace {

// Computes samples and frames from formulas and stores them as WAV, MP3 and MOV files under the
// data root. WriteSounds drives it: each effect is generated and written in table order, then the
// music and the movies follow if their flags are on. SetMediaOptions sets those two flags, which
// start off, so it has to run before WriteSounds to have an effect. The first failure ends the run
// with false and a message in the error string, and files already written stay on disk.
bool gWithMusic = false;
bool gWithMovies = false;

constexpr int kRate = 22050;
// A fixed seed makes each run draw the same numbers, so the effects come out alike every time.
constexpr uint32_t kSoundSeed = 0x50554e44;

// An effect's file name from the game's own table ("sfx\\wave\\CBA1.wav" gives "CBA1.wav").
std::string EffectFile(int index) {
  const std::string path = kSoundEffectFiles[index];
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
  return path.substr(path.rfind('\\') + 1);
}

// Lowest byte first, as RIFF files need whatever the machine's own order: 0x12345678 becomes 78 56
// 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// Combat effects ("C..." names) are decaying noise bursts; the others rising chirps.
std::vector<int16_t> Effect(int index, CRandom& random) {
  const bool combat = EffectFile(index)[0] == 'C';
  // One draw picks a length from 0.1 to 0.6 seconds, about 2,205 to 13,230 samples. A combat
  // effect then draws once more per sample, so changing one effect's length or kind shifts the
  // numbers of all effects after it.
  const double seconds = 0.1 + 0.5 * double(random.Next() % 1001) / 1000.0;
  const int n = int(seconds * kRate);
  std::vector<int16_t> samples(size_t(n), 0);
  const double from = 300.0 + 40.0 * index;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    // Falls from 1 to about 0.018 (e to the -4) at the end whatever the length, so the sound does
    // not stop with a click.
    const double envelope = std::exp(-4.0 * t / seconds);
    double value;
    if (combat) {
      value = (double(random.Next()) / VX_RAND_MAX * 2.0 - 1.0) * envelope;
    } else {
      const double frequency = from + 1500.0 * t / seconds;
      value = std::sin(2.0 * M_PI * frequency * t) * envelope;
    }
    // A peak of 20,000 leaves headroom below the 16-bit limit of 32,767.
    samples[size_t(i)] = int16_t(std::lround(value * 20000.0));
  }
  return samples;
}

bool WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!out) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

bool WriteMusic(const std::filesystem::path& root, std::string& error) {
  const std::filesystem::path folder = root / "music";
  std::filesystem::create_directories(folder);
  // A short tune: three seconds of notes of a major scale.
  const double notes[] = {261.63, 293.66, 329.63, 349.23, 392.0, 440.0};
  std::vector<int16_t> samples(size_t(kRate) * 3, 0);
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = double(i) / kRate;
    // Each note lasts half a second, so the six fill the three seconds exactly: at t = 1.2 the
    // index is 2, the 329.63 Hz note.
    const double frequency = notes[size_t(t * 2) % 6];
    samples[i] = int16_t(std::lround(std::sin(2.0 * M_PI * frequency * t) * 12000.0));
  }
  if (!WriteMp3(folder / "theme.mp3", samples, kRate, error)) return false;
  for (const char* list : {"lobby.txt", "war.txt", "peace.txt"}) {
    // The lists name the song without its extension, one to a line.
    const std::string text = "theme\r\n";
    if (!WriteBytes(folder / list, std::vector<uint8_t>(text.begin(), text.end()), error))
      return false;
  }
  return true;
}

bool WriteMovies(const std::filesystem::path& root, std::string& error) {
  const std::filesystem::path folder = root / "avi";
  std::filesystem::create_directories(folder);
  for (const char* name : {"tmmedia.mov", "quillon.mov", "game.mov"})
    if (!WriteMovieClip(folder / name, 320, 240, 25, 25, error)) return false;
  return true;
}

}  // namespace

void SetMediaOptions(bool withMusic, bool withMovies) {
  gWithMusic = withMusic;
  gWithMovies = withMovies;
}

// Samples of several channels must come interleaved, as they are written in the order given.
bool WriteWav16(const std::filesystem::path& path, const std::vector<int16_t>& samples,
                int channels, int rate, std::string& error) {
  const uint32_t dataSize = uint32_t(samples.size() * 2);
  std::vector<uint8_t> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts everything after this field: "WAVE" (4), the format chunk (8 + 16), the data chunk's
  // header (8) and the samples. 2,205 mono samples give 4,410 bytes and a value of 4,446. The
  // padding term is 0 because two-byte samples make an even size.
  Put32(b, 4 + 24 + 8 + dataSize + (dataSize & 1));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  // Format 1 is plain PCM; the fields after it are channels, rate, bytes per second, bytes per
  // sample frame and bits per sample.
  Put16(b, 1);
  Put16(b, uint16_t(channels));
  Put32(b, uint32_t(rate));
  Put32(b, uint32_t(rate * channels * 2));
  Put16(b, uint16_t(channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataSize);
  for (int16_t s : samples) Put16(b, uint16_t(s));
  return WriteBytes(path, b, error);
}

// Takes one channel only. The encoder is closed on every path once it has been created.
bool WriteMp3(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
              std::string& error) {
  lame_global_flags* lame = lame_init();
  if (!lame) {
    error = "cannot start the MP3 encoder";
    return false;
  }
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 48);
  lame_set_quality(lame, 5);
  // The tag frame would have to be filled in after encoding, and the stream here is written out
  // once, front to back.
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    error = "cannot set up the MP3 encoder";
    return false;
  }
  // LAME's worst case is 1.25 times the samples plus 7,200 bytes; the second 7,200 leaves room for
  // the flush.
  std::vector<uint8_t> out(samples.size() * 5 / 4 + 7200 + 7200);
  std::vector<int16_t> pcm = samples;
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(),
                             int(out.size()));
  // The flush appends the last frames behind the n bytes already there; after a failed encode it
  // is skipped and m marks the failure.
  int m = n >= 0 ? lame_encode_flush(lame, out.data() + n, int(out.size()) - n) : -1;
  lame_close(lame);
  if (n < 0 || m < 0) {
    error = "cannot encode " + path.string();
    return false;
  }
  out.resize(size_t(n + m));
  return WriteBytes(path, out, error);
}

bool WriteMovieClip(const std::filesystem::path& path, int width, int height, int frames, int fps,
                    std::string& error) {
  // Set in advance so that every failure below leaves a message; only success clears it at the
  // end.
  error = "cannot write the movie " + path.string();
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "mov", path.c_str()) < 0 || !format)
    return false;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  bool ok = context && stream && frame && packet;
  bool opened = false;
  if (ok) {
    context->width = width;
    context->height = height;
    context->time_base = AVRational{1, fps};
    context->framerate = AVRational{fps, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->gop_size = 12;
    context->bit_rate = 400000;
    context->flags |= AV_CODEC_FLAG_BITEXACT;
    // MOV keeps the codec's headers once in the file header, so the encoder must hand them over
    // separately. The flag has to be set before the codec is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    format->flags |= AVFMT_FLAG_BITEXACT;
    ok = avcodec_open2(context, codec, nullptr) >= 0 &&
         avcodec_parameters_from_context(stream->codecpar, context) >= 0;
    stream->time_base = context->time_base;
  }
  if (ok) ok = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  if (ok) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "use_editlist", "0", 0);
    // Writing the header may change the stream's time base, which is why drain rescales each
    // packet's times.
    ok = (opened = avformat_write_header(format, &options) >= 0);
    av_dict_free(&options);
  }
  auto drain = [&]() {
    while (true) {
      int r = avcodec_receive_packet(context, packet);
      // EAGAIN means the encoder wants another frame, EOF that it is fully flushed; neither is an
      // error.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      av_packet_rescale_ts(packet, context->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  };
  if (ok) {
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  for (int i = 0; ok && i < frames; ++i) {
    // The encoder may still hold the previous frame's buffer; this gives the frame a fresh one in
    // that case, so painting cannot alter it.
    ok = av_frame_make_writable(frame) >= 0;
    if (!ok) break;
    // Stripes 16 pixels wide move 8 pixels left per frame; the darker ones brighten from 40 at the
    // top to 139 at the bottom of a 240-line picture.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        frame->data[0][y * frame->linesize[0] + x] =
            uint8_t(((x + i * 8) / 16 % 2) ? 200 : 40 + y * 100 / height);
    // 4:2:0 colour planes have half the width and height. Over 25 frames the values run from 128
    // to 224 and from 200 to 104, within a byte.
    for (int y = 0; y < height / 2; ++y)
      for (int x = 0; x < width / 2; ++x) {
        frame->data[1][y * frame->linesize[1] + x] = uint8_t(128 + i * 4);
        frame->data[2][y * frame->linesize[2] + x] = uint8_t(200 - i * 4);
      }
    frame->pts = i;
    ok = avcodec_send_frame(context, frame) >= 0 && drain();
  }
  // A null frame tells the encoder to give up the packets it still holds.
  if (ok) ok = avcodec_send_frame(context, nullptr) >= 0 && drain();
  // The trailer is written whenever the header was, even after a failed frame, and must come
  // before the file is closed. The freeing calls below accept null, so they serve every earlier
  // failure.
  if (opened) ok = av_write_trailer(format) >= 0 && ok;
  if (format && format->pb) avio_closep(&format->pb);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  avformat_free_context(format);
  if (ok) error.clear();
  return ok;
}

bool WriteSounds(const std::filesystem::path& root, std::string& error) {
  const std::filesystem::path folder = root / "sfx" / "wave";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string();
    return false;
  }
  CRandom random(kSoundSeed);
  for (int i = 0; i < kSoundEffectCount; ++i) {
    if (!WriteWav16(folder / EffectFile(i), Effect(i, random), 1, kRate, error)) return false;
  }
  if (gWithMusic && !WriteMusic(root, error)) return false;
  if (gWithMovies && !WriteMovies(root, error)) return false;
  return true;
}

}  // namespace datagen
