#pragma once

#include "core/util/Currency.h"
#include "devices/labels/TVIVoETQ.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx::devices {

// One row of the product-label list.
struct ItemEtiqueta
{
    qint64 cditem = 0;
    QString deitem;
    Currency preco;
    Currency precoatac;
    int quant = 1;
    QString undven;
    QString mrcitem;
    QString barcodeit;
};

// The list a caller hands over as a JSON array of objects with "Codigo",
// "Descricao", "PrecoNov", "UndVen" and "BarcodeIT"; a code already in the
// list is skipped. Malformed JSON is refused with vx::Error.
void AdicionarDoJson(QList<ItemEtiqueta> &lista, const QByteArray &json);

// What typed text means: a word searches descriptions, fewer than seven
// characters are a code, longer text a barcode.
enum class TipoDigitado { Pesquisa, Codigo, Barras };
TipoDigitado ClassificarDigitado(const QString &texto);

// A price table: price x (1 + rate/100) for an addition ("A"), x (1 - rate/100) otherwise.
Currency PrecoDaTabela(const Currency &base, const Currency &taxa, bool acrescimo);

// A LIKE prefix for a typed text: "%" and "_" typed by the user match
// themselves ("\" escapes), the caller binds the result with ESCAPE '\'.
QString PrefixoLike(const QString &texto);

// The fixed PPLA streams written straight to Argox-type printers; each
// entry is one write to the port.
enum class LayoutArgox { Barras10x4, Barras6x4, Barras8_5x4, BrEtq8x3, Br33x22x3, BrEtq3x1 };
struct OpcoesArgox
{
    bool semCodigoDeBarras = false;
    QDate hoje;
    QString apelidoEmpresa;
};
QList<QByteArray> StreamsArgox(LayoutArgox layout, const QList<ItemEtiqueta> &itens, const OpcoesArgox &opcoes);

// Dot-matrix lines, one or two labels across; a last unpaired label of the
// two-column layout prints alone in the left column.
QStringList LinhasMatricial(const QList<ItemEtiqueta> &itens, bool duasColunas, const QString &extra);

// The labels built through the component, one print per row ("C3TECH 108 X 30"
// and "C3TECH 33 X 22 X 3"); the component is deactivated after every row.
void ImprimirC3Tech108x30(TVIVoETQ &etq, const QList<ItemEtiqueta> &itens, int avanco);
void ImprimirC3Tech33x22x3(TVIVoETQ &etq, const QList<ItemEtiqueta> &itens, int avanco);

// The label printer's settings of the terminal, section "ETQ" of the
// terminal settings file; the texts are the boxes' (a box that is not a
// number gives the component's fallback when applied).
struct ConfiguracaoEtiquetas
{
    QString Porta;
    TVIVoETQModelo Modelo = TVIVoETQModelo::etqPpla;
    QString Temperatura, MargemEsquerda, Velocidade, Avanco;
    TVIVoETQDPI DPI = TVIVoETQDPI::dpi203;
    TVIVoETQBackFeed BackFeed = TVIVoETQBackFeed::bfNone;
    TVIVoETQPaginaCodigo PaginaDeCodigo = TVIVoETQPaginaCodigo::pce850;
    TVIVoETQOrigem Origem = TVIVoETQOrigem::ogNone;
    bool Memoria = true;
};
// Keys missing from the file keep what `padrao` holds.
ConfiguracaoEtiquetas LerConfiguracaoEtiquetas(const QString &arquivo, const ConfiguracaoEtiquetas &padrao);
void GravarConfiguracaoEtiquetas(const QString &arquivo, const ConfiguracaoEtiquetas &c);
// Deactivates, applies the settings in millimetres, activates.
void ConfigurarImpressoraEtiquetas(TVIVoETQ &etq, const ConfiguracaoEtiquetas &c);

// The price as labels show it ("1.234,56").
QString PrecoEtiqueta(const Currency &preco);

} // namespace vx::devices
