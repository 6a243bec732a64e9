// Draws every picture, window picture and icon of the game and synthesises its sounds.
// Usage: klk-artgen <output folder>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

void WriteJpeg(const QImage& image, const std::string& path, int quality = 92) {
    QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
    cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

QImage Plain(int w, int h, QColor colour, const QString& label) {
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawText(img.rect(), Qt::AlignCenter, label);
    return img;
}

void WriteWave(const std::string& path, int bits, double seconds, double freq) {
    const int rate = 11025;
    const int n = static_cast<int>(std::lround(seconds * rate));
    std::vector<std::uint8_t> pcm;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / rate;
        double env = std::sin(M_PI * i / n);
        double v = 0.5 * env * std::sin(2 * M_PI * freq * t);
        if (bits == 8) {
            pcm.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v)));
        } else {
            auto s = static_cast<std::int16_t>(std::lround(32767 * v));
            pcm.push_back(static_cast<std::uint8_t>(s & 0xFF));
            pcm.push_back(static_cast<std::uint8_t>((s >> 8) & 0xFF));
        }
    }
    auto le32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xFF));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    le32(o, static_cast<std::uint32_t>(36 + pcm.size()));
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, rate);
    le32(o, static_cast<std::uint32_t>(rate * bits / 8));
    le16(o, static_cast<std::uint16_t>(bits / 8));
    le16(o, static_cast<std::uint16_t>(bits));
    o.write("data", 4);
    le32(o, static_cast<std::uint32_t>(pcm.size()));
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: klk-artgen <output folder>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const std::string out = std::string(argv[1]) + "/";
    try {
        for (int n = 1; n <= 18; ++n) {
            QColor c = QColor::fromHsv((n * 47) % 360, 160, 180);
            QImage big = Plain(420, 420, c, QString("p%1").arg(n));
            WriteJpeg(big, out + "p" + std::to_string(n) + ".jpg");
            WriteJpeg(big.scaled(105, 105, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                      out + "p" + std::to_string(n) + "m.jpg");
        }
        for (const char* name : {"tloAnimals", "TloSwiat", "tloLord"})
            WriteJpeg(Plain(186, 279, Qt::black, name), out + name + ".jpg");
        WriteJpeg(Plain(105, 105, QColor(40, 70, 40), ""), out + "Pusty.jpg");
        WriteJpeg(Plain(800, 572, QColor(0, 64, 0), "Klockownia"), out + "Tlo.jpg");
        WriteJpeg(Plain(35, 276, QColor(30, 90, 30), ""), out + "SuwakGraf.jpg");
        WriteJpeg(Plain(35, 276, QColor(30, 90, 30), ""), out + "SuwakKlas.jpg");
        WriteJpeg(Plain(25, 27, QColor(200, 20, 20), ""), out + "Kulka.jpg");
        WriteJpeg(Plain(360, 360, QColor(86, 139, 85), ""), out + "TloKlasyka.jpg");
        WriteJpeg(Plain(230, 264, QColor(60, 110, 60), ""), out + "TloInfo.jpg");
        Plain(32, 32, QColor(0, 64, 0), "K").save(QString::fromStdString(out + "Ikona.png"));
        Plain(32, 32, QColor(0, 64, 0), "K").save(QString::fromStdString(out + "IkonaAplikacji.png"));
        WriteWave(out + "Plim.wav", 8, 0.29, 1400);
        WriteWave(out + "Plum.wav", 16, 0.08, 220);
        WriteWave(out + "Final.wav", 8, 2.45, 523);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "klk-artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
