#pragma once

// Drawing helpers the band layouts of the DANFSe share; not a public header.

#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"

#include "core/report/Band.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/report/ReportForward.h"
#include "core/report/TextMetrics.h"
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

// The lines of a text within `largura` (1/96 inch) in the font `f`, in runs
// short enough to fit a page: the engine moves a band that does not fit to
// the next page and cuts one taller than a page at its foot, so a long
// description printed in one band loses its last lines. A text that fits in
// well under a page stays one run, printed as it always was.
inline QList<QStringList> trechosDoTexto(const QString &texto, const QFont &f, double largura)
{
    constexpr int kLinhasDeUmTrecho = 40;
    constexpr int kLinhasPorTrecho = 20;
    const QStringList linhas = vx::report::breakLines(texto, f, largura * 25.4 / 96);
    if (linhas.size() <= kLinhasDeUmTrecho)
        return {linhas};
    QList<QStringList> trechos;
    for (qsizetype i = 0; i < linhas.size(); i += kLinhasPorTrecho)
        trechos << linhas.mid(i, kLinhasPorTrecho);
    return trechos;
}

inline void linha(vx::report::Band &b, double x1, double y1, double x2, double y2)
{
    b.addLine(QPointF(x1, y1), QPointF(x2, y2));
}

// The runs after the first of a long text, each in a framed band of its own
// (a detail band unless `tipo` says otherwise) named `nome`, the memo at `x`
// and `largura` in the font `f`.
inline void continuacaoDoTexto(vx::report::Report &r, const QString &nome, const QList<QStringList> &trechos,
                               double x, double largura, const QFont &f, double larguraDaBanda,
                               BandKind tipo = BandKind::Detail)
{
    for (qsizetype i = 1; i < trechos.size(); ++i) {
        vx::report::Band &b = r.addBand(tipo, nome, 12);
        b.setHeightMode(HeightMode::Grow);
        b.addBox(QRectF(0, 0, larguraDaBanda, 12)).setBorderMm(0.2).setStretchToBand(true);
        memo(b, x, 0, largura, 11, trechos[i].join(u'\n'), f);
    }
}

} // namespace vx::nfse::blocos
