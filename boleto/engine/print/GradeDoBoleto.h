#pragma once

#include "core/report/Band.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

namespace vx::boleto {

class CamposDoBoleto;

// The field rules of the title a band is printing.
using CamposDaLinha = std::function<const CamposDoBoleto &(const vx::report::Context &)>;
using TextoDoCampo = std::function<QString(const CamposDoBoleto &)>;

// Draws the ruled cells of a boleto on a band: a frame, a small caption
// above and the value under it. Geometry in millimetres, multiplied by the
// scale the component asks for (1 normally).
class GradeDoBoleto
{
public:
    GradeDoBoleto(vx::report::Band &banda, CamposDaLinha campos, double escala = 1.0);

    static QFont fonte(double pontos, bool negrito = false);

    vx::report::Band &banda() { return m_banda; }
    double k() const { return m_k; }
    QRectF r(double x, double y, double w, double h) const { return {x * m_k, y * m_k, w * m_k, h * m_k}; }

    // A frame with its caption; the value label (named `nome`) below it.
    vx::report::Label &celula(double x, double y, double w, double h, const QString &legenda, const QString &nome,
                              TextoDoCampo valor, Qt::Alignment a = Qt::AlignLeft, bool negrito = false,
                              double pontos = 8);
    // A value without frame or caption; memo when `varias` (several lines).
    vx::report::Label &texto(double x, double y, double w, double h, const QString &nome, TextoDoCampo valor,
                             double pontos = 8, Qt::Alignment a = Qt::AlignLeft, bool negrito = false);
    vx::report::Label &fixo(double x, double y, double w, double h, const QString &texto, double pontos = 6,
                            Qt::Alignment a = Qt::AlignLeft, bool negrito = false);
    void moldura(double x, double y, double w, double h);
    void linha(double x1, double y1, double x2, double y2, Qt::PenStyle estilo = Qt::SolidLine);
    // Logo at the left, bank code in a box, and (when given) a text at the right.
    void cabecalho(double x, double y, double largura, const QImage &logo, const QString &nomeLogo,
                   const QString &nomeCodigo);
    // The dotted cut line across the band with the scissors mark at its left.
    void corte(double y, double x, double largura);
    // The PIX QR code of the title; hidden with an empty code.
    void qrCode(double x, double y, double lado, const QString &nome);
    // The 44-digit barcode: interleaved 2 of 5, 114.3 mm wide, 1 mm margins.
    void codigoDeBarras(double x, double y, double altura, const QString &nome, double largura = 114.3,
                        double modulo = 0);
    const CamposDoBoleto &campos(const vx::report::Context &ctx) const { return m_campos(ctx); }

private:
    vx::report::TextFn fn(TextoDoCampo valor) const;

    vx::report::Band &m_banda;
    CamposDaLinha m_campos;
    double m_k;
};

} // namespace vx::boleto
