#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/nfe/QRCodeNFCe.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vx::nfe {
class TNFe;
class TpagCollectionItem;
}

namespace vx::devices {

class TVIVoPosPrinter;

// What the event print reads of the first event of the fiscal component
// (the request and the authority's answer).
struct TEventoDANFCe
{
    QString tpEvento;   // type code, "110111"
    QString descricao;  // short description, "Cancelamento"
    int cOrgao = 0;     // 0: taken from the access key
    QDateTime dhEvento;
    int nSeqEvento = 1;
    QString verEvento;
    QString xJust;
    QString xCorrecao;
    nfe::TVIVoTipoAmbiente tpAmb = nfe::TVIVoTipoAmbiente::taProducao;
    QString xMotivo;
    QString nProt;
    QDateTime dhRegEvento;
};

// The authority's answer to a disablement of a number range.
struct TInutilizacaoDANFCe
{
    nfe::TVIVoTipoAmbiente tpAmb = nfe::TVIVoTipoAmbiente::taProducao;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    int modelo = 65;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QDateTime dhRecbto;
    QString nProt;
};

// What the receipt-printer DANFCe asks of the fiscal-document component:
// its first document, its first event, its disablement answer and the
// state addresses. The DF-e services implement it over their component;
// TFonteDANFCeSimples serves a document and QR settings at hand.
class IFonteDANFCe
{
public:
    virtual ~IFonteDANFCe() = default;
    virtual const nfe::TNFe *PrimeiraNota() const = 0;
    // False when the component keeps no event list at all.
    virtual bool TemListaDeEventos() const { return true; }
    virtual const TEventoDANFCe *PrimeiroEvento() const { return nullptr; }
    virtual const TInutilizacaoDANFCe *Inutilizacao() const { return nullptr; }
    virtual QString GetURLConsultaNFCe(int cUF, nfe::TVIVoTipoAmbiente ambiente, const QString &versao) const = 0;
    virtual QString GetURLQRCode(const nfe::TNFe &nfe) const = 0;
    // The line-break character of its web-service settings ("|").
    virtual QString QuebraDeLinha() const { return QStringLiteral("|"); }
};

// A document, an optional event and disablement, and the QR-code settings
// of the shop: the consultation address is the settings' one, the QR text
// is built by the NF-e layer.
class TFonteDANFCeSimples : public IFonteDANFCe
{
public:
    const nfe::TNFe *Nota = nullptr;
    const TEventoDANFCe *Evento = nullptr;
    const TInutilizacaoDANFCe *Inut = nullptr;
    nfe::TConfiguracaoQRCodeNFCe QRCode;

    const nfe::TNFe *PrimeiraNota() const override { return Nota; }
    const TEventoDANFCe *PrimeiroEvento() const override { return Evento; }
    const TInutilizacaoDANFCe *Inutilizacao() const override { return Inut; }
    QString GetURLConsultaNFCe(int, nfe::TVIVoTipoAmbiente, const QString &) const override
    {
        return QRCode.URLConsultaNFCe;
    }
    QString GetURLQRCode(const nfe::TNFe &nfe) const override { return nfe::TQRCodeNFCe::Gerar(nfe, QRCode); }
};

// The DANFCe, the print of a cancelled NFC-e or of an event, the print of a
// disablement, the green receipt and free reports on the receipt printer:
// every print is laid out as lines of the tag language, added to the
// printer's buffer and printed there. Text from the document (names,
// addresses, products, notes) is escaped, so it prints as written.
class TVIVoNFeDANFeESCPOS
{
public:
    enum TDescricaoPagamento { icaTipo = 1, icaBandeira = 2, icaAutorizacao = 4 };
    enum class TImprimeTributos { trbNenhum, trbNormal, trbSeparadamente };
    enum class TExibeInforAdicProduto { infDescricao, infSeparadamente, infNenhum };

    // Links (not owned).
    TVIVoPosPrinter *PosPrinter = nullptr;
    IFonteDANFCe *VIVoNFe = nullptr;

    bool SuportaCondensado = true;
    bool ImprimeItens = true;
    bool ImprimeEmUmaLinha() const { return m_umaLinha; }
    bool ImprimeEmDuasLinhas() const { return m_duasLinhas; }
    // Switching one of the two item forms on switches the other off.
    void setImprimeEmUmaLinha(bool v);
    void setImprimeEmDuasLinhas(bool v);
    bool ImprimeDescAcrescItem = true;
    bool ImprimeQRCodeLateral = false;
    bool ImprimeLogoLateral = false;
    int DescricaoPagamentos = icaTipo | icaBandeira;
    bool FormatarNumeroDocumento = true;
    bool ViaConsumidor = false;
    vx::Currency vTroco;
    TImprimeTributos ImprimeTributos = TImprimeTributos::trbNormal;
    vx::Currency vTribFed, vTribEst, vTribMun;
    bool ExibeICMSDesoneradoComoDesconto = false;
    TExibeInforAdicProduto ExibeInforAdicProduto = TExibeInforAdicProduto::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;
    bool ImprimeXPedNItemPed = false;
    bool QuebraLinhaEmDetalhamentos = true;
    bool Cancelada = false;
    int NumCopias = 1;
    QString Logo;
    bool ExpandeLogoMarca = false; // a report setting; the receipt printer has no expanded logo
    QString Sistema;
    QString Site;
    // Decimals of quantities and unit values (0-4 and 0-10).
    int CasasDecimaisQCom = 2;
    int CasasDecimaisVUnCom = 2;

    void ImprimirDANFE(const nfe::TNFe *NFE = nullptr);
    void ImprimirDANFEResumido(const nfe::TNFe *NFE = nullptr);
    void ImprimirDANFECancelado(const nfe::TNFe *NFE = nullptr);
    void ImprimirEVENTO(const nfe::TNFe *NFE = nullptr);
    void ImprimirINUTILIZACAO(const nfe::TNFe *ANFe = nullptr);
    void ImprimirCupomVerde(const QString &QRCode, const QString &MsgRodape, const nfe::TNFe *NFE = nullptr);
    void ImprimirRelatorio(const QStringList &ATexto, int AVias = 1, bool ACortaPapel = true, bool ALogo = true);

    // The DANFCe base's text rules.
    QString FormatarQuantidade(vx::Currency valor, bool forcarDecimais = false) const;
    QString FormatarValorUnitario(const QString &valorDecimal) const;
    QString ManterCodigo(const QString &cEAN, const QString &cProd) const;
    QString ManterXProd(const nfe::TNFe &nfe, int item) const;
    vx::Currency CalcularValorDescontoItem(const nfe::TNFe &nfe, int item) const;
    vx::Currency CalcularValorDescontoTotal(const nfe::TNFe &nfe) const;
    vx::Currency CalcularValorLiquidoItem(const nfe::TNFe &nfe, int item) const;
    QString ManterDescricaoPagamentos(const nfe::TpagCollectionItem &pag) const;
    QString CaractereQuebraDeLinha() const;

    // Text layout helpers of the prints.
    static QString Wrap(const QString &texto, int n);
    static QString Spread(const QString &texto, int n);
    static QString PadR(const QString &texto, int n);
    static QString PadL(const QString &texto, int n);
    static QString Centre(const QString &texto, int n, QChar ch);

private:
    class Impressao;
    friend class Impressao;
    // A print of one note: the printer and the note must be there, the
    // printer is woken, and `corpo(printout, printer, note)` lays it out on
    // a printout that already carries the note.
    template<typename F>
    void imprimirNota(const nfe::TNFe *NFE, F &&corpo);
    bool m_umaLinha = false;
    bool m_duasLinhas = false;
};

// The digits of a CNPJ (zero-filled to 14) as NN.NNN.NNN/NNNN-NN; a CPF as
// NNN.NNN.NNN-NN; a phone by its number of digits. A state registration by
// its state's mask is vx::FormatarIE (core/util/Documents.h).
QString FormatarCNPJ(const QString &cnpj);
QString FormatarCPF(const QString &cpf);
QString FormatarFone(const QString &fone);

} // namespace vx::devices
