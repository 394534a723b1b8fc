#pragma once

// Drawing helpers the band layouts of the DANFSe share; not a public header.

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"

#include "core/report/Band.h"
#include "core/report/Fonte.h"
#include "core/report/ReportForward.h"
#include "core/util/TextFold.h"

namespace vx::nfse::blocos {

// The names every band layout of the DANFSe draws with.
using vx::nfe::FormatarCNPJouCPF;
using vx::nfe::FormatarFone;
using vx::report::Band;
using vx::report::BandKind;
using vx::report::HeightMode;
using vx::report::Label;
using vx::report::Report;

constexpr double kLargura = 752; // every band, in 1/96 inch

inline QString valor(const vx::dfe::Decimal &v) { return vx::nfe::FormatarNumero(v, 2); }

// 99999-999 from the digits; empty for none.
inline QString cep(const QString &texto)
{
    const QString d = vx::TextFold::digitsOnly(texto);
    return d.isEmpty() ? QString() : vx::nfe::FormatarCEP(d.left(8).toInt());
}

inline vx::report::Label &texto(vx::report::Band &b, double x, double y, double w, double h, const QString &t,
                                double pt, bool negrito = false, Qt::Alignment a = Qt::AlignLeft)
{
    vx::report::Label &l = b.addLabel(QRectF(x, y, w, h), t);
    l.setFont(vx::report::Arial(pt, negrito)).setAlignment(a | Qt::AlignTop);
    return l;
}

inline vx::report::Label &memo(vx::report::Band &b, double x, double y, double w, double h, const QString &t,
                               const QFont &f, Qt::Alignment a = Qt::AlignLeft)
{
    vx::report::Label &l = b.addMemo(QRectF(x, y, w, h), t);
    l.setFont(f).setAlignment(a | Qt::AlignTop);
    return l;
}

// A frame around the whole band, following its height.
inline void moldura(vx::report::Band &b)
{
    b.addBox(QRectF(0, 0, kLargura, b.height())).setBorderMm(0.2).setStretchToBand(true);
}

// The city hall's logo over the header when the printer expands it: the
// layout's own box, each side the expansion settings give replacing the
// box's, and stretched to it when they say so.
inline void expandirLogo(vx::report::ImageControl &logo, const QRectF &caixa,
                         const vx::nfe::TExpandirLogoMarcaConfig &c)
{
    logo.setRect(QRectF(c.Esquerda > 0 ? c.Esquerda : caixa.left(), c.Topo > 0 ? c.Topo : caixa.top(),
                        c.Largura > 0 ? c.Largura : caixa.width(), c.Altura > 0 ? c.Altura : caixa.height()));
    if (c.Esticar)
        logo.setMode(vx::report::ImageMode::Stretch);
}

inline void linha(vx::report::Band &b, double x1, double y1, double x2, double y2)
{
    b.addLine(QPointF(x1, y1), QPointF(x2, y2));
}

} // namespace vx::nfse::blocos
