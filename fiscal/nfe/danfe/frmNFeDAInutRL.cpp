/*
 * Builds the printed sheet of a disabled number range and sends it to the output or to a PDF. The
 * static entry points get the form from a factory, Montar creates the A4 report with its document
 * information, and PrepararRelatorio hands that report to the layout. The portrait layout adds the
 * bands from top to bottom: heading, issuer when a document is given, disablement data and footer.
 * Settings and data are read through references, so the caller's objects must stay alive until the
 * sheet is built.
 */
#include "fiscal/nfe/danfe/frmNFeDAInutRL.h"

#include "fiscal/nfe/danfe/BlocosDANFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/NomesDoRelatorio.h"
#include "fiscal/nfe/danfe/frlDANFeRL.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/Renderer.h"
#include "core/report/TextMetrics.h"
#include "core/util/TextFold.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace vx::nfe::relatorio;
using blocos::texto;

namespace {

// Width of the frames and full-width rules, in the report's 96 per inch pixels: 718 / 96 × 25.4 is
// about 190 mm of the 210 mm sheet. The column positions in montar are fixed numbers chosen to fit
// it, so a new width means moving them too.
constexpr double Largura = 718;

// Bold stays as designed here: the bold setting is not used.
class FontesInutilizacao
{
public:
    explicit FontesInutilizacao(const TFonte &f) : m_f(f) {}
    QFont fonte(double tamanho, bool negrito = false) const { return blocos::fonteDaFamilia(m_f, tamanho, negrito); }

private:
    TFonte m_f;
};

// Lives for one montar call. Apart from the fonts it owns nothing: settings, data, document and
// report belong to the caller.
class Inutilizacao
{
public:
    Inutilizacao(const TVIVoNFeDANFeRL &d, const TInutilizacaoDANFe &i, const TNFe *nfe, Report &r)
        : d(d), i(i), nfe(nfe), r(r), f(d.Fonte)
    {
    }
    void montar();

private:
    // A caption (5 pt) over its value.
    void campo(Band &b, double esquerda, double topoLegenda, double topoValor, double largura, const QString &legenda,
               const QString &valor, const QString &nome, const QFont &fonteValor, Qt::Alignment a = Qt::AlignLeft)
    {
        // Both heights come from the font in use, and only the value carries the name; the caption
        // stays unnamed.
        texto(b, QRectF(esquerda, topoLegenda, largura, blocos::alturaLinha(f.fonte(5))), legenda, f.fonte(5));
        texto(b, QRectF(esquerda, topoValor, largura, blocos::alturaLinha(fonteValor)), valor, fonteValor, a, nome);
    }

    const TVIVoNFeDANFeRL &d;
    const TInutilizacaoDANFe &i;
    // May be null; montar then leaves the issuer band out.
    const TNFe *nfe;
    Report &r;
    FontesInutilizacao f;
};

// Positions start again at 0 in each band, so leaving the issuer out does not disturb the
// coordinates of the bands after it.
void Inutilizacao::montar()
{
    const QFont f10 = f.fonte(10);
    const QFont f8 = f.fonte(8);
    const QFont titulo = f.fonte(8, true);

    Band &t = r.addBand(BandKind::Title, u"rlb_01_Titulo"_s, 61);
    t.addBox(QRectF(0, 0, Largura, 61)).setBorderMm(blocos::mm(1));
    texto(t, QRectF(0, 2, Largura, blocos::alturaLinha(f.fonte(12, true))), u"INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"_s,
          f.fonte(12, true), Qt::AlignHCenter, u"rllLinha1"_s);
    texto(t, QRectF(0, 24, Largura, blocos::alturaLinha(f10)),
          u"Não possui valor fiscal, simples representação do fato indicado abaixo."_s, f10, Qt::AlignHCenter,
          u"rllLinha2"_s);
    texto(t, QRectF(0, 45, Largura, blocos::alturaLinha(f10)), u"CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."_s,
          f10, Qt::AlignHCenter, u"rllLinha3"_s);

    // The issuer prints when a document is given: its labels are filled only then.
    if (nfe) {
        const TEmit &e = nfe->Emit;
        const TenderEmit &end = e.EnderEmit;
        Band &b = r.addBand(BandKind::Title, u"rlb_02_Emitente"_s, 114);
        b.addBox(QRectF(0, 0, Largura, 114)).setBorderMm(blocos::mm(1));
        texto(b, QRectF(6, 2, 300, blocos::alturaLinha(titulo)), u"EMITENTE"_s, titulo);
        b.addLine(QPointF(0, 15), QPointF(Largura, 15));
        // Three rows, with captions at 19, 52 and 84. Each field must end before the next one
        // starts and inside the frame: here 4 + 570 = 574 stays clear of the CNPJ at 584, which
        // ends at 714 of 718.
        campo(b, 4, 19, 30, 570, u"NOME / RAZÃO SOCIAL"_s, e.xNome, u"rllRazaoEmitente"_s, f8);
        campo(b, 584, 19, 30, 130, u"CNPJ"_s, FormatarCNPJouCPF(e.CNPJCPF), u"rllCNPJEmitente"_s, f8);
        // The complement brings its own leading space, so an address without one ends at the
        // number: "Rua A, 10 Sala 2" or just "Rua A, 10".
        campo(b, 4, 52, 62, 420, u"ENDEREÇO"_s,
              end.xLgr + u", "_s + end.nro + (end.xCpl.isEmpty() ? QString() : u' ' + end.xCpl),
              u"rllEnderecoEmitente"_s, f8);
        campo(b, 428, 52, 62, 212, u"BAIRRO"_s, end.xBairro, u"rllBairroEmitente"_s, f8);
        campo(b, 645, 52, 62, 70, u"CEP"_s, FormatarCEP(end.CEP), u"rllCEPEmitente"_s, f8);
        campo(b, 4, 84, 94, 420, u"MUNICÍPIO"_s, end.xMun, u"rllMunEmitente"_s, f8);
        campo(b, 428, 84, 94, 168, u"FONE / FAX"_s, FormatarFone(end.fone), u"rllFoneEmitente"_s, f8);
        campo(b, 600, 84, 94, 115, u"INSCRIÇÃO ESTADUAL"_s, e.IE, u"rllInscEstEmitente"_s, f8);
    }

    Band &b = r.addBand(BandKind::Title, u"rlb_03_Inutilizacao"_s, 220);
    // 220 is the designed height. A long justification can make the band taller, and the frame
    // stretches with it so that it still closes below the text.
    b.setHeightMode(HeightMode::Grow);
    // The frames are drawn with a pen one pixel wide.
    b.addBox(QRectF(0, 0, Largura, 220)).setBorderMm(blocos::mm(1)).setStretchToBand(true);
    texto(b, QRectF(6, 2, 300, blocos::alturaLinha(titulo)), u"INUTILIZAÇÃO DE NUMERAÇÃO"_s, titulo);
    b.addLine(QPointF(0, 15), QPointF(Largura, 15));
    // Any value other than production prints as homologation, so an unexpected one is marked as
    // having no fiscal value.
    const QString ambiente = i.tpAmb == TVIVoTipoAmbiente::taProducao ? u"PRODUÇÃO"_s
                                                                       : u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s;
    campo(b, 4, 18, 28, 38, u"ORGÃO"_s, QString::number(i.cUF), u"rllOrgao"_s, f10, Qt::AlignHCenter);
    b.addLine(QPointF(43, 15), QPointF(43, 48));
    campo(b, 50, 18, 28, 660, u"AMBIENTE"_s, ambiente, u"rllTipoAmbiente"_s, f.fonte(10, true));
    b.addLine(QPointF(0, 48), QPointF(Largura, 48));
    campo(b, 4, 51, 61, 62, u"ANO"_s, QString::number(i.ano), u"rllAno"_s, f10, Qt::AlignHCenter);
    campo(b, 76, 51, 61, 60, u"MODELO"_s, QString::number(i.Modelo), u"rllModelo"_s, f10, Qt::AlignHCenter);
    campo(b, 144, 51, 61, 44, u"SÉRIE"_s, QString::number(i.Serie), u"rllSerie"_s, f10, Qt::AlignHCenter);
    // Both ends are printed even when they are equal: a single number 10 reads "10 a 10".
    campo(b, 194, 51, 61, 520, u"NÚMERAÇÃO INUTILIZADA"_s,
          QString::number(i.nNFIni) + u" a "_s + QString::number(i.nNFFin), u"rllNumeracao"_s, f10);
    // The dividers stand in the gaps between the four fields: the year ends at 66, the model runs
    // from 76 to 136, the series from 144 to 188, and the numbers start at 194.
    for (double x : {70.0, 138.0, 190.0})
        b.addLine(QPointF(x, 48), QPointF(x, 80));
    b.addLine(QPointF(0, 80), QPointF(Largura, 80));
    campo(b, 4, 83, 94, 438, u"STATUS"_s, QString::number(i.cStat) + u" - "_s + i.xMotivo, u"rllStatus"_s, f10);
    campo(b, 450, 83, 94, 265, u"Nº PROTOCOLO"_s, i.nProt + u' ' + FormatarDataHora(i.dhRecbto), u"rllProtocolo"_s,
          f10, Qt::AlignHCenter);
    b.addLine(QPointF(446, 80), QPointF(446, 112));
    b.addLine(QPointF(0, 112), QPointF(Largura, 112));
    texto(b, QRectF(4, 115, 300, blocos::alturaLinha(f.fonte(5))), u"JUSTIFICATIVA"_s, f.fonte(5));
    // A memo, as the justification can take several lines. It ends at 127 + 87 = 214, just inside
    // the designed height of the band.
    b.addMemo(QRectF(4, 127, 699, 87), d.TrocarQuebraDeLinha(i.xJust, u"\r\n"_s))
        .setFont(f10)
        .setName(u"rllJustificativa"_s);

    Band &rod = r.addBand(BandKind::PageFooter, u"rlb_07_Rodape"_s, 32);
    rod.addLine(QPointF(0, 0), QPointF(Largura, 0));
    const QFont f7 = f.fonte(7);
    // The print time is taken from the component's clock, not read from the system here.
    texto(rod, QRectF(6, 6, 400, blocos::alturaLinha(f7)),
          u"DATA E HORA DA IMPRESSÃO: "_s + FormatarDataHora(d.Relogio().now()), f7, Qt::AlignLeft,
          u"rllDataHoraImpressao"_s);
    QString sistema = d.Sistema.trimmed();
    // System "ERP" and user "ana" give "ERP - ana"; with one of them missing the other stands
    // alone without the dash, and with neither the fixed name below is used.
    if (!d.Usuario.isEmpty())
        sistema = sistema.isEmpty() ? d.Usuario : sistema + u" - "_s + d.Usuario;
    if (sistema.isEmpty())
        sistema = u"Vendrix"_s;
    texto(rod, QRectF(424, 6, 291, blocos::alturaLinha(f7)), sistema, f7, Qt::AlignRight, u"rllblSistema"_s);
}

} // namespace

// Keeps the arguments by reference and pointer without copying them; a temporary passed here would
// be gone before Montar reads it.
TfrmNFeDAInutRL::TfrmNFeDAInutRL(const TVIVoNFeDANFeRL &danfe, const TInutilizacaoDANFe &inutilizacao,
                                 const TNFe *nfe)
    : fpInutNFe(inutilizacao), fpNFe(nfe), fpDANFe(danfe)
{
}

TfrmNFeDAInutRL::~TfrmNFeDAInutRL() = default;

std::unique_ptr<Report> TfrmNFeDAInutRL::Montar()
{
    auto r = std::make_unique<Report>(PaginaA4(fpDANFe), vx::report::Unit::Pixel96);
    // The mask applies whatever the settings say, and no total is given.
    r->info() = InformacaoPDFDaNota(u"Inutilização"_s, fpNFe, true, false);
    // Runs after the information is set, so a layout receives a report with page, unit and
    // information in place and only has to add bands.
    PrepararRelatorio(*r);
    return r;
}

// The form and the report are temporaries that live until the whole call ends, so both still exist
// while the built result is being sent.
void TfrmNFeDAInutRL::Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe,
                               const TInutilizacaoDANFe &AInutNFe, const TNFe *ANFe)
{
    // The suggested file name keeps only the digits of the ID: "ID3512" gives
    // "3512-procInutNFe.pdf".
    EnviarParaSaida(aDANFe, classe(aDANFe, AInutNFe, ANFe)->Montar()->build(), u"Inutilização"_s,
                    vx::TextFold::digitsOnly(AInutNFe.ID) + u"-procInutNFe.pdf"_s);
}

void TfrmNFeDAInutRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe,
                                const TInutilizacaoDANFe &AInutNFe, const QString &AFile, const TNFe *ANFe)
{
    vx::report::writePdf(classe(aDANFe, AInutNFe, ANFe)->Montar()->build(), AFile);
}

// Same chain as the file overload, but into the caller's device, which is neither kept nor closed
// here.
void TfrmNFeDAInutRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &aDANFe,
                                const TInutilizacaoDANFe &AInutNFe, QIODevice &AStream, const TNFe *ANFe)
{
    vx::report::writePdf(classe(aDANFe, AInutNFe, ANFe)->Montar()->build(), AStream);
}

// Has the signature of TClasse, so it can be passed directly as the factory of the static
// functions. Another layout needs a function like this one.
std::unique_ptr<TfrmNFeDAInutRL> TfrmNFeDAInutRLRetrato::Criar(const TVIVoNFeDANFeRL &danfe,
                                                              const TInutilizacaoDANFe &inutilizacao, const TNFe *nfe)
{
    return std::make_unique<TfrmNFeDAInutRLRetrato>(danfe, inutilizacao, nfe);
}

void TfrmNFeDAInutRLRetrato::PrepararRelatorio(Report &r)
{
    Inutilizacao(fpDANFe, fpInutNFe, fpNFe, r).montar();
}

} // namespace vx::nfe
