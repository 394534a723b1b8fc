#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/QtForward.h"
#include "fiscal/dfe/Decimal.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/nfe/danfe/Conjunto.h"
#include "fiscal/nfe/model/ImpressaoDANFe.h"

#include <QString>

namespace vx::nfe {

class IComponenteNFe;
class TNFe;

// How quantities, unit prices and rates are written: with a number of
// decimals or through FormatFloat-style masks.
enum class TDetFormato : std::uint8_t { tdetInteger, tdetMascara };

struct TCasasDecimais
{
    TDetFormato Formato = TDetFormato::tdetInteger;
    int qCom = 2;
    int vUnCom = 2;
    int Aliquota = 2;
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");
};

// The logo box of an enlarged logo.
struct TExpandirLogoMarcaConfig
{
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = false;
};

// The report settings every printed form shares: printer, preview, PDF
// folder and file, logo, texts of header and footer, margins (millimetres)
// and the number formats.
class TVIVoDFeReport
{
public:
    TVIVoDFeReport();
    virtual ~TVIVoDFeReport();
    TVIVoDFeReport(const TVIVoDFeReport &) = delete;
    TVIVoDFeReport &operator=(const TVIVoDFeReport &) = delete;

    QString Impressora;
    int NumCopias = 1;
    bool MostraPreview = true;
    bool MostraSetup = false;
    bool MostraStatus = true;
    bool UsaSeparadorPathPDF = false;
    QString Logo;
    QString Sistema;
    QString Usuario;
    QString Site;
    QString Email;
    double MargemSuperior = 8.0;
    double MargemInferior = 8.0;
    double MargemEsquerda = 6.0;
    double MargemDireita = 5.1;
    bool ExpandeLogoMarca = false;
    TExpandirLogoMarcaConfig ExpandeLogoMarcaConfig;
    TCasasDecimais CasasDecimais;
    // Layouts here do not depend on the screen's resolution: both are kept
    // as settings and have no effect.
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    // Index of the document a PDF run is writing (read by CalcularPathPDF).
    int FIndexImpressaoIndividual = 0;
    // 1-based index of the event a template print loads (0 reads as 1).
    int FIndexImpressaoEventosIndividual = 0;

    // The PDF file name set by the caller, with ".pdf" added when it has no extension.
    QString NomeDocumento() const;
    void SetNomeDocumento(const QString &nome) { m_nomeDocumento = nome; }
    // The PDF folder: the trimmed setting, "pdf" in the Vendrix home when
    // empty, extended by CalcularPathPDF when UsaSeparadorPathPDF is on,
    // always ending with a path separator.
    QString PathPDF() const;
    void SetPathPDF(const QString &path) { m_pathPDF = path; }
    // The file names of the last PDF run, one per line (CR LF between them).
    const QString &ArquivoPDF() const { return m_arquivoPDF; }

    // Where "now" comes from (print times, dated folders).
    void SetRelogio(const vx::Clock &relogio) { m_relogio = &relogio; }
    const vx::Clock &Relogio() const { return *m_relogio; }

    virtual QString CalcularPathPDF(const QString &path) const;
    // Quantities and unit prices by CasasDecimais (whole values keep their
    // decimals when forced); rates likewise.
    virtual QString FormatarQuantidade(const vx::dfe::Decimal &valor, bool forcarDecimais = true) const;
    virtual QString FormatarValorUnitario(const vx::dfe::Decimal &valor) const;
    virtual QString FormatarAliquota(const vx::dfe::Decimal &valor) const;

protected:
    QString m_arquivoPDF;

private:
    QString m_nomeDocumento;
    QString m_pathPDF;
    const vx::Clock *m_relogio;
};

// The host of the national NF-e portal the authenticity lines name (an
// installation setting).
QString PortalNFeConfigurado();

// How approximate taxes are printed, and where an item's additional text goes.
enum class TpcnTributos : std::uint8_t { trbNenhum, trbNormal, trbSeparadamente };
enum class TinfAdcProd : std::uint8_t { infNenhum, infDescricao, infSeparadamente };
// The parts of an item's net value.
enum class TValorLiquido : std::uint8_t { TVLFrete, TVLDesconto, TVLOutros, TVLSeguros };
using TValorLiquidoFlag = TConjunto<TValorLiquido, 4>;

// The base of every printed form of an NF-e or NFC-e: the link to the NF-e
// component, the options all layouts share, the print operations each
// layout implements, and the text rules (the Manter… operations) that turn
// fields of the document into the printed words, so that a document prints
// the same words on every layout.
class TVIVoDFeDANFeReport : public TVIVoDFeReport, public IImpressaoDANFe
{
public:
    TVIVoDFeDANFeReport();
    ~TVIVoDFeDANFeReport() override;

    // The class name the "não implementado em" messages name.
    virtual QString ClassName() const { return QStringLiteral("TVIVoDFeDANFeReport"); }
    QString ArquivoPDF() const override { return TVIVoDFeReport::ArquivoPDF(); }
    // True for the template-based components, whose individual index counts from 1.
    virtual bool IndiceImpressaoIndividualBaseUm() const { return false; }

    IComponenteNFe *VIVoNFe() const { return m_vivoNFe; }
    // Links both sides; the old component, when still pointing here, is detached.
    void SetVIVoNFe(IComponenteNFe *componente);

    TVIVoTipoImpressao TipoDANFE() const override { return m_tipoDANFE; }
    virtual void SetTipoDANFE(TVIVoTipoImpressao valor) { m_tipoDANFE = valor; }

    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = false;
    TpcnTributos ImprimeTributos = TpcnTributos::trbNormal;
    bool ExibeICMSDesoneradoComoDesconto = false;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;

    // A protocol text printed instead of the document's, and the cancelled mark.
    QString Protocolo;
    bool Cancelada = false;
    vx::Currency vTribFed;
    vx::Currency vTribEst;
    vx::Currency vTribMun;
    QString FonteTributos;
    QString ChaveTributos;

    // Print operations. A missing document means every document of the
    // linked component. Layouts that do not implement one raise
    // "<operação> não implementado em: <classe>".
    void ImprimirDANFE(const TNFe *ANFe = nullptr) override;
    // Prints as cancelled; the mark is cleared afterwards, also on failure.
    virtual void ImprimirDANFECancelado(const TNFe *ANFe = nullptr);
    virtual void ImprimirDANFEResumido(const TNFe *ANFe = nullptr);
    void ImprimirDANFEPDF(const TNFe *ANFe = nullptr) override;
    virtual void ImprimirDANFEPDF(QIODevice *AStream, const TNFe *ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(const TNFe *ANFe = nullptr);
    virtual void ImprimirDANFEResumidoPDF(QIODevice *AStream, const TNFe *ANFe = nullptr);
    void ImprimirEVENTO(const TNFe *ANFe = nullptr) override;
    virtual void ImprimirEVENTOPDF(const TNFe *ANFe = nullptr);
    virtual void ImprimirEVENTOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr);
    virtual void ImprimirINUTILIZACAO(const TNFe *ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe *ANFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(QIODevice *AStream, const TNFe *ANFe = nullptr);
    virtual void ImprimirCupomVerde(const QString &QRCode, const QString &MsgRodape, const TNFe *ANFe = nullptr);

    // Text rules.
    QString CaractereQuebraDeLinha() const;
    virtual QString SeparadorDetalhamentos() const;
    virtual QString ManterCodigo(const QString &scEAN, const QString &scProd) const;
    virtual QString ManterNomeImpresso(const QString &sXNome, const QString &sXFant) const;
    virtual QString ManterUnidades(const QString &sUCom, const QString &sUTrib) const;
    virtual QString ManterQuantidades(const vx::dfe::Decimal &dQCom, const vx::dfe::Decimal &dQTrib) const;
    virtual QString ManterValoresUnitarios(const vx::dfe::Decimal &dVCom, const vx::dfe::Decimal &dVTrib) const;
    virtual QString ManterInfAdFisco(const TNFe &ANFe) const;
    virtual QString TrataDocumento(const QString &sCNPJCPF) const;
    virtual QString ManterinfAdProd(const TNFe &aNFE, int inItem) const;
    virtual QString ManterXPedNItemPed(const TNFe &aNFE, int inItem) const;
    virtual QString ManterInfCompl(const TNFe &ANFe) const;
    virtual QString ManterInfContr(const TNFe &ANFe) const;
    virtual QString ManterObsFisco(const TNFe &ANFe) const;
    virtual QString ManterProcreferenciado(const TNFe &ANFe) const;
    virtual QString ManterVprod(vx::Currency dVProd, vx::Currency dvDesc) const;
    virtual QString ManterCst(TpcnCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST) const;
    virtual QString ManterdvTotTrib(vx::Currency dvTotTrib) const;
    QString ManterXProd(const TNFe &aNFE, int inItem) const;

    // vProd − discount + others + freight + insurance, each part counted only
    // when its flag is in the set (the discount including the relieved ICMS
    // when it is shown as discount); 0 for an item that does not exist.
    vx::Currency CalcularValorLiquidoItem(const TNFe &ANFE, int ANItem, TValorLiquidoFlag ATipoCalculo) const;
    vx::Currency CalcularValorLiquidoItem(const TNFe &ANFE, int ANItem) const;
    vx::Currency CalcularValorDescontoItem(const TNFe &ANFE, int ANItem) const;
    vx::Currency CalcularValorDescontoTotal(const TNFe &ANFE) const;

    QString CalcularPathPDF(const QString &path) const override;

    // Every occurrence of the line-break marker (case ignored) replaced by `por`.
    QString TrocarQuebraDeLinha(const QString &texto, const QString &por) const;

protected:
    // Raises "<operacao> não implementado em: <classe>".
    [[noreturn]] void NaoImplementado(const QString &operacao) const;
    static bool ItemValido(const TNFe &nfe, int item);

private:
    IComponenteNFe *m_vivoNFe = nullptr;
    TVIVoTipoImpressao m_tipoDANFE = TVIVoTipoImpressao::tiRetrato;
};

} // namespace vx::nfe
