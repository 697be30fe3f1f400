#pragma once

#include "app/screenshot/document/ScreenshotDocument.h"
#include "app/screenshot/document/ShotMaterials.h"
#include "app/screenshot/document/ShotText.h"
#include "base/Files.h"
#include "base/Sha256.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <string>

namespace quillarbor {

// A 5120 × 2880 window-like screenshot with one image and 50 annotations in a gradient frame
// with a shadow, its material in a temporary Materials folder.
struct FiveKDocument {
    base::TemporaryFolder folder = *base::TemporaryFolder::create("ScreenshotBench");
    ScreenshotDocument document;
    ShotMaterials materials { folder.path() / "Materials" };

    FiveKDocument()
    {
        QImage picture(5120, 2880, QImage::Format_RGB32);
        picture.fill(QColor(246, 246, 248));
        {
            QPainter painter(&picture);
            painter.fillRect(QRect(0, 0, 5120, 120), QColor(226, 228, 234));
            painter.setFont(shotTextFont(36));
            for (int row = 0; row < 60; ++row) {
                painter.setPen(QColor(30 + row % 5 * 20, 40, 60));
                painter.drawText(QPointF(120, 200 + row * 44),
                    QStringLiteral("Line %1 of a busy editor window with code, numbers 0123456789 and words")
                        .arg(row));
            }
            painter.fillRect(QRect(3600, 300, 1300, 2200), QColor(70, 130, 220));
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const std::string bytes(png.constData(), static_cast<std::size_t>(png.size()));
        const std::string name = base::sha256HexString(bytes);
        (void)base::atomicWrite(folder.path() / "Materials" / name, bytes);

        document.canvasSize = QSizeF(5120, 2880);
        ShotImage image;
        image.assetPath = QString::fromStdString(name);
        image.frame = QRectF(0, 0, 5120, 2880);
        document.images.push_back(image);
        for (int i = 0; i < 47; ++i) {
            ShotObject object;
            object.lineWidth = 6;
            object.fontSize = 40;
            const double x = 200 + (i % 8) * 600;
            const double y = 200 + (i / 8) * 420;
            switch (i % 4) {
            case 0:
                object.tool = i % 8 == 0 ? ShotTool::curvedArrow : ShotTool::arrow;
                object.points = { QPointF(x, y), QPointF(x + 400, y + 250) };
                // As the editor draws one: the frame spans the press and release points, and a
                // drag maps the points with the frame.
                object.frame = QRectF(x, y, 400, 250);
                break;
            case 1:
                object.tool = ShotTool::text;
                object.text = QStringLiteral("Note %1: check this").arg(i);
                object.frame = QRectF(QPointF(x, y), measureShotText(object.text, object.fontSize));
                object.filled = i % 3 == 0;
                break;
            case 2:
                object.tool = ShotTool::counter;
                object.text = QString::number(i);
                object.frame = QRectF(QPointF(x, y), counterBadgeSize(object.text, object.fontSize));
                break;
            default:
                object.tool = ShotTool::pencil;
                for (int p = 0; p < 40; ++p) {
                    object.points.emplace_back(x + p * 10, y + (p % 5) * 18);
                }
                object.frame = QRectF(x, y, 390, 72); // from the press point to the last one
                break;
            }
            document.objects.push_back(object);
        }
        for (int i = 0; i < 3; ++i) {
            ShotObject filter;
            filter.tool = i < 2 ? ShotTool::blur : ShotTool::pixelate;
            filter.frame = QRectF(300 + i * 1500, 2300, 1000, 400);
            filter.lineWidth = 4;
            document.objects.insert(document.objects.begin() + 10 * (i + 1), filter);
        }
        ShotBackground& background = document.background;
        background.kind = ShotBackground::Kind::gradient;
        background.color = ShotColor::fromHex(0xFFCE70);
        background.secondary = ShotColor::fromHex(0xEB548E);
        background.angle = 135;
    }
};

} // namespace quillarbor
