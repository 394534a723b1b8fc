#pragma once

#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"

#include "core/report/Band.h"

#include <QFont>
#include <QList>
#include <QString>

// The pieces every banded layout of the NF-e composes: fonts by control
// class, framed rows of caption and value under the row rule, the access-key
// box with its Code 128 C barcode, status stamps, grids of numbered quantos
// (instalments, payments) and the split of the additional data. Positions
// are 96-dpi pixels relative to the band.
namespace vx::nfe::blocos {

// Pixels of the 96-dpi page in a millimetre measure and back.
double px(double mm);
double mm(double px);
// Height in pixels of one line of the font.
double alturaLinha(const QFont &fonte);
// Width in pixels of a text in the font.
double larguraTexto(const QString &texto, const QFont &fonte);

// The classes of controls (the tags of the forms), which the font
// settings treat differently.
enum class TClasse : std::uint8_t {
    Geral,         // 0: DANFE box, stamps, status texts, page counter
    Canhoto,       // 1: the stub sentence
    RazaoSocial,   // 4: the issuer's name
    Legenda,       // 10: captions of the cells
    Informacoes,   // 20: memos of additional information
    TituloCaixa,   // 30: titles above the frames
    Valor,         // 703: values of the cells and the issuer's address
    Autenticidade, // 704: the authenticity lines
    Item,          // 705: item rows (not touched by the font settings)
};

// Fonts of the A4 layouts: the design font of a control changed by the
// font settings as its class says.
class TFontesDANFe
{
public:
    explicit TFontesDANFe(const TFonte &fonte) : m_fonte(fonte) {}
    QFont fonte(TClasse classe, const QString &familia, double tamanho, bool negrito = false) const;
    QFont legenda() const { return fonte(TClasse::Legenda, QStringLiteral("Arial"), 5); }
    QFont titulo() const { return fonte(TClasse::TituloCaixa, QStringLiteral("Arial"), 6, true); }
    QFont valor() const { return fonte(TClasse::Valor, QStringLiteral("Arial"), 8, true); }
    QFont item() const { return fonte(TClasse::Item, QStringLiteral("Arial"), 6); }
    QFont informacoes() const { return fonte(TClasse::Informacoes, QStringLiteral("Times New Roman"), 7); }
    const TFonte &config() const { return m_fonte; }

private:
    TFonte m_fonte;
};

// Fonts of the printed event and disablement: Times New Roman in the design,
// the family of the settings on every control, Courier one point smaller.
QFont fonteDaFamilia(const TFonte &fonte, double tamanho, bool negrito);

// One cell of a framed row: the caption at the top, the value on the row's
// bottom line.
struct TCelula
{
    QString legenda;
    double de = 0;
    double ate = 0;
    QString valor;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    QString nome; // control name of the value
};
using TLinha = QList<TCelula>;

struct TGeometriaCaixa
{
    double topo = 0;      // of the frame
    double alturaLinha = 30;
    double largura = 740;
    double recuoPDF = 0;  // left-aligned values are this much narrower (PDF output)
    double extraUltimaLinha = 0; // the last row is this much taller (further volumes)
};

// A frame of rows h high (n × h + 1), a line between rows, a divider h + 1
// high before every cell that does not start at the frame's left, captions
// 1 below the row's top line and values bottom-aligned on its bottom line.
// Returns the frame's bottom.
double caixaDeCelulas(vx::report::Band &banda, const TFontesDANFe &fontes, const TGeometriaCaixa &g,
                      const QList<TLinha> &linhas);
// A box title (Arial 6 bold) at the top-left; returns its bottom.
double tituloDeCaixa(vx::report::Band &banda, const TFontesDANFe &fontes, double topo, const QString &titulo,
                     const QString &nome = {});

// A Code 128 barcode of digits (set C) with the narrow bar one pixel wide
// (0.26 mm), as printers of the fiscal documents expect it: the bars are
// centred on the box and may run past its sides, never shrunk to it.
vx::report::BarcodeControl &codigoDeBarras(vx::report::Band &banda, const QRectF &caixa, const QString &digitos,
                                           const QString &nome);

// A label whose text stands at the top of `area`, named when a name is given.
vx::report::Label &texto(vx::report::Band &banda, const QRectF &area, const QString &t, const QFont &fonte,
                         Qt::Alignment alinhamento = Qt::AlignLeft, const QString &nome = {});

// A grey box across `area` with white bold text centred in it (the
// cancelled and denied stamps, the contingency notice).
void carimbo(vx::report::Band &banda, const QRectF &area, const QString &texto, const QFont &fonte,
             const QString &nome);

// The access-key box: frame, the key barcode (Code 128 C of the 44 digits),
// the caption and the formatted key (shrunk point by point until it fits the
// frame with 10 pixels to spare), split by lines at 48 and 78 below its top.
// Returns the key text label.
// On a continuous form the frame, its lines and the caption are pre-printed.
vx::report::Label &caixaChave(vx::report::Band &banda, const TFontesDANFe &fontes, QPointF origem,
                              const QString &chave, bool formularioContinuo = false);

// A grid of numbered quantos, `colunas` per row, rows `passo` apart under a
// grey caption row; each slot shows its texts (one label per part) at the
// given offsets inside its column. The grid grows by rows: the first band
// holds up to `linhasNaPrimeira` rows, and every further row is a band of
// its own (made by `novaBanda`), so a long grid continues on the next page.
struct TParteSlot
{
    QString legenda;   // caption over this part
    double esquerda;   // from the column's left
    double largura;
    Qt::Alignment alinhamento;
};
struct TGradeSlots
{
    QString nome;            // control names: nome + part index + "_" + slot number
    QList<double> divisores; // x of the column dividers (columns = divisores + 1)
    double largura = 740;
    double esquerda = 0;     // of the first column; a title column left of it keeps a divider
    double topo = 13;        // of the frame (the caption row)
    double passo = 13;       // between rows
    QList<TParteSlot> partes;
    int linhasNaPrimeira = 15;
};
// `textos(slot)` gives the parts of a slot (0-based). Returns the height of
// the first band; `novaBanda(height)` is asked for each further row band.
double gradeDeSlots(vx::report::Band &primeira, const TFontesDANFe &fontes, const QFont &fonteValor,
                    const TGradeSlots &g, int quantos, const std::function<QStringList(int)> &textos,
                    const std::function<vx::report::Band &(double altura)> &novaBanda);

// The split of the additional data between a box of the given size and a
// continuation: the longest start of the text that ends before a blank, CR
// or LF and fits (whole lines of the wrapped text), and what follows that
// character. A text without blank or line break that does not fit moves
// whole to the continuation.
struct TDivisao
{
    QString cabe;
    QString resto;
    bool dividido = false;
};
TDivisao dividirTexto(const QString &texto, const QFont &fonte, double larguraPx, double alturaPx);

// What the status of the document shows: the red text over the key box,
// the protocol box and the stamp on every page.
struct TStatus
{
    bool textoVisivel = true;
    QString texto;
    bool protocoloVisivel = true;
    QString carimbo;
    QString homologacao; // replaces the test line when set
};
TStatus status(const TNFe &n, bool cancelada);

// The protocol box and the notices that depend on the emission type.
struct TIdentificacao
{
    QString legendaProtocolo = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    QString protocolo;
    QString chaveContingencia; // the second barcode, when shown
    bool avisoContingencia = false;
    QString textoAviso = QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos");
    int linhasAutenticidade = 0; // how many of the three authenticity lines show
    QString linhaContingencia;
};
TIdentificacao identificacao(const TVIVoNFeDANFeRL &d, const TNFe &n);

} // namespace vx::nfe::blocos
