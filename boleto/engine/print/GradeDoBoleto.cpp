/*
 * Turns millimetre coordinates into labels, boxes, lines, images and codes on a report band,
 * multiplying positions and font sizes by one scale. Values are not read here: each value callback
 * is wrapped in a function that asks m_campos for the title of the row being printed. These
 * functions keep their own copy of m_campos, so the grid may be a short-lived local of the code
 * that fills the band, while the band itself must outlive the grid.
 */
#include "boleto/engine/print/GradeDoBoleto.h"

#include "boleto/engine/print/CamposDoBoleto.h"
#include "core/report/Fonte.h"

namespace vx::boleto {

using namespace Qt::StringLiterals;
using vx::report::Label;

GradeDoBoleto::GradeDoBoleto(vx::report::Band &banda, CamposDaLinha campos, double escala)
    : m_banda(banda), m_campos(std::move(campos)), m_k(escala)
{
}

// Static, so it cannot know the scale: callers pass a size already multiplied by m_k.
QFont GradeDoBoleto::fonte(double pontos, bool negrito)
{
    QFont f = vx::report::Arial(pontos, negrito);
    // The PDF scales the outlines anyway; hinting every glyph of a thousand
    // boletos was most of the run.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

vx::report::TextFn GradeDoBoleto::fn(TextoDoCampo valor) const
{
    // A cell without value prints blank.
    if (!valor)
        return [](const vx::report::Context &) { return QString(); };
    // Captures copies rather than this, because the function runs at print time, when the grid may
    // no longer exist.
    return [campos = m_campos, valor = std::move(valor)](const vx::report::Context &ctx) {
        return valor(campos(ctx));
    };
}

Label &GradeDoBoleto::celula(double x, double y, double w, double h, const QString &legenda, const QString &nome,
                             TextoDoCampo valor, Qt::Alignment a, bool negrito, double pontos)
{
    moldura(x, y, w, h);
    if (!legenda.isEmpty())
        fixo(x + 0.8, y + 0.3, w - 1.6, 2.6, legenda);
    // The value starts 2.8 mm down, under the caption, and ends 0.2 mm above the frame: a 7 mm
    // cell leaves 4 mm. The value's label is returned, not the caption's, so a caller can move or
    // resize it.
    return texto(x + 0.8, y + 2.8, w - 1.6, h - 3.0, nome, std::move(valor), pontos, a, negrito);
}

Label &GradeDoBoleto::texto(double x, double y, double w, double h, const QString &nome, TextoDoCampo valor,
                            double pontos, Qt::Alignment a, bool negrito)
{
    Label &l = m_banda.addLabel(r(x, y, w, h), fn(std::move(valor)));
    // The vertical alignment is added here, so callers pass only the horizontal one.
    l.setFont(fonte(pontos * m_k, negrito)).setAlignment(a | Qt::AlignTop).setWordWrap(true);
    l.setName(nome);
    return l;
}

Label &GradeDoBoleto::fixo(double x, double y, double w, double h, const QString &texto, double pontos,
                           Qt::Alignment a, bool negrito)
{
    Label &l = m_banda.addLabel(r(x, y, w, h), texto);
    l.setFont(fonte(pontos * m_k, negrito)).setAlignment(a | Qt::AlignTop).setWordWrap(true);
    return l;
}

void GradeDoBoleto::moldura(double x, double y, double w, double h)
{
    m_banda.addBox(r(x, y, w, h)).setBorderMm(0.15);
}

void GradeDoBoleto::linha(double x1, double y1, double x2, double y2, Qt::PenStyle estilo)
{
    // The end points follow the scale but the 0.2 thickness does not, like the border of moldura.
    m_banda.addLine({x1 * m_k, y1 * m_k}, {x2 * m_k, y2 * m_k}, 0.2).setStyle(estilo);
}

void GradeDoBoleto::cabecalho(double x, double y, double largura, const QImage &logo, const QString &nomeLogo,
                              const QString &nomeCodigo)
{
    // A missing logo leaves the image empty.
    m_banda.addImage(r(x, y, 38, 8.5)).setImage(logo).setName(nomeLogo);
    // The two uprights at 40 and 60 enclose the bank code and end on the horizontal rule at y +
    // 9.5.
    linha(x + 40, y + 1, x + 40, y + 9.5);
    texto(x + 40.5, y + 2, 19, 7.5, nomeCodigo, [](const CamposDoBoleto &c) { return c.CodigoBanco(); }, 16,
          Qt::AlignHCenter, true);
    linha(x + 60, y + 1, x + 60, y + 9.5);
    linha(x, y + 9.5, x + largura, y + 9.5);
}

void GradeDoBoleto::corte(double y, double x, double largura)
{
    // The scissors take the first 5 mm and straddle y; the dotted line starts where they end.
    Label &tesoura = m_banda.addLabel(r(x, y - 2.2, 5, 4), u"\u2702"_s);
    tesoura.setFont(fonte(9 * m_k));
    linha(x + 5, y, x + largura, y, Qt::DotLine);
}

void GradeDoBoleto::qrCode(double x, double y, double lado, const QString &nome)
{
    auto campos = m_campos;
    vx::report::QrCodeControl &q = m_banda.addQrCode(r(x, y, lado, lado));
    q.setName(nome);
    q.setQuietZone(1);
    q.setData([campos](const vx::report::Context &ctx) { return campos(ctx).Emv(); });
    // Decided for each printed row, so a title without a code hides only its own QR code.
    q.setVisibleWhen([campos](const vx::report::Context &ctx) { return !campos(ctx).Emv().isEmpty(); });
}

void GradeDoBoleto::codigoDeBarras(double x, double y, double altura, const QString &nome, double largura,
                                   double modulo)
{
    auto campos = m_campos;
    // This symbology encodes digits in pairs, so the data must have an even number of them, as 44
    // has.
    vx::report::BarcodeControl &b =
        m_banda.addBarcode(r(x, y, largura, altura), vx::barcode::Symbology::Interleaved2of5);
    b.setName(nome);
    b.setWideRatio(3.0).setQuietZoneMm(1.0 * m_k);
    // Zero keeps the control's own module width.
    if (modulo > 0)
        b.setModuleMm(modulo * m_k);
    b.setData([campos](const vx::report::Context &ctx) { return campos(ctx).CodigoBarras(); });
}

} // namespace vx::boleto
