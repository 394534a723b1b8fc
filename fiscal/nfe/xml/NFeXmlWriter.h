#pragma once

#include "fiscal/dfe/xml/XmlWriter.h"
#include "fiscal/nfe/codes/NFeCodes.h"

#include <QString>
#include <vector>

namespace vx::nfe {

class TNFe;
class TDetCollectionItem;
class TICMS;
class TIBSCBS;
class TgIBSCBSCredPres;
namespace escrita {
struct LayoutPisCofins;
struct ValoresPisCofins;
struct ValoresPisCofinsST;
} // namespace escrita

class TNFeXmlWriterOptions : public TVIVoXmlWriterOptions
{
public:
    bool AjustarTagNro = false;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    TVIVoTagAssinatura GerarTagAssinatura = TVIVoTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
};

// Turns one document model into the XML of an NF-e (model 55) or NFC-e
// (model 65) of layout 4.00 with the groups of the tax reform. Every field
// goes through GerarCampo, so a broken rule or a combination the schema
// forbids becomes an alert and the document is still produced: the caller
// decides (signing refuses a document with alerts unless told otherwise).
// The writer fills the access key, Id, cDV and cNF of the model and the
// few write-backs the layout asks for ("SEM GTIN", homologation texts,
// cEnq 999); it never frees the model.
class TNFeXmlWriter : public TVIVoXmlWriter
{
public:
    // A writer with options of its own.
    explicit TNFeXmlWriter(TNFe &nfe);
    // A writer that reads the options its owner keeps (the document list's
    // settings), so a change there holds from the next generation on.
    TNFeXmlWriter(TNFe &nfe, TNFeXmlWriterOptions &opcoes);
    ~TNFeXmlWriter() override;

    bool GerarXml() override;
    // The 44 key digits of infNFe.ID followed by "-nfe.xml".
    QString ObterNomeArquivo() const override;

    TNFeXmlWriterOptions &Opcoes() { return *m_opcoes; }
    TNFe &NFe() { return m_nfe; }
    // The access key computed by the last GerarXml.
    QString ChaveNFe() const { return FpChaveNFe; }

    int IdCSRT = 0;
    QString CSRT;
    // Held for the caller; the output always follows the document itself.
    TpcnVersaoDF VersaoDF = TpcnVersaoDF::ve400;
    TpcnModeloDF ModeloDF = TpcnModeloDF::moNFe;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    TVIVoTipoEmissao tpEmis = TVIVoTipoEmissao::teNormal;

private:
    using Node = TVIVoXmlNode;
    using NodePtr = std::unique_ptr<TVIVoXmlNode>;
    using T = TVIVoTipoCampo;

    void campo(Node *p, T tipo, const QString &id, const QString &tag, int min, int max, int occ, const QVariant &v,
               const QString &desc = {});
    void taxa(Node *p, const QString &id, const QString &tag, int occ, const QVariant &v, const QString &desc);
    void alerta(const QString &id, const QString &tag, const QString &desc, const QString &msg);
    void limite(int count, int max, const QString &id, const QString &tag, const QString &desc);
    QString dataHoraUTC(const QDateTime &dt) const;
    struct Localidade
    {
        QString UF;
        QString xMun;
        int cMun = 0;
    };
    Localidade NormalizarLocalidade(int cPais, const QString &uf, const QString &xMun, int cMun) const;
    bool DeveForcarTagRejeicao938() const;
    bool DeveForcarTagRejeicao906() const;

    NodePtr GerarInfNFe();
    NodePtr GerarIde();
    NodePtr GerarNFref(int i);
    NodePtr GerarGCompraGov();
    NodePtr GerarGPagAntecipado();
    NodePtr GerarEmit();
    NodePtr GerarAvulsa();
    NodePtr GerarDest();
    NodePtr GerarLocal(bool retirada);
    NodePtr GerarAgropecuario();
    NodePtr GerarDet(int i);
    NodePtr GerarProd(int i);
    void GerarDI(Node *prod, int i);
    void GerarDetExport(Node *prod, int i);
    void GerarRastro(Node *prod, int i);
    NodePtr GerarVeicProd(int i);
    void GerarMed(Node *prod, int i);
    void GerarArma(Node *prod, int i);
    NodePtr GerarComb(int i);
    NodePtr GerarImposto(int i);
    NodePtr GerarICMS(int i);
    void GerarICMSNormal(Node *g, const TICMS &icms);
    void GerarICMSSN(Node *icmsNode, const TICMS &icms);
    void GerarICMSRetido(Node *g, const TICMS &icms, const QString &idBCFCPSTRet);
    void GerarICMSEfetivo(Node *g, const TICMS &icms, bool forcar);
    NodePtr GerarIPI(int i);
    NodePtr GerarII(int i);
    NodePtr GerarPIS(int i);
    NodePtr GerarPISST(int i);
    NodePtr GerarCOFINS(int i);
    NodePtr GerarCOFINSST(int i);
    NodePtr GerarPisCofins(const escrita::LayoutPisCofins &l, const escrita::ValoresPisCofins &v);
    NodePtr GerarPisCofinsST(const escrita::LayoutPisCofins &l, const escrita::ValoresPisCofinsST &v);
    NodePtr GerarISSQN(int i);
    NodePtr GerarICMSUFDest(int i);
    NodePtr GerarIS(int i);
    NodePtr GerarIBSCBS(const TIBSCBS &ibs);
    NodePtr GerarGIBSCBS(const TIBSCBS &ibs);
    NodePtr GerarGIBSCBSMono(const TIBSCBS &ibs);
    NodePtr GerarCredPres(const QString &nome, const TgIBSCBSCredPres &g);
    NodePtr GerarTotal();
    NodePtr GerarIBSCBSTot();
    NodePtr GerarTransp();
    NodePtr GerarCobr();
    NodePtr GerarPag();
    NodePtr GerarInfIntermed();
    NodePtr GerarInfAdic();
    NodePtr GerarExporta();
    NodePtr GerarCompra();
    NodePtr GerarCana();
    NodePtr GerarInfRespTec();
    NodePtr GerarProtNFe();
    void GerarObs(Node *parent, const QString &tag, const QString &xCampo, const QString &xTexto,
                  const QString &idCampo, const QString &idTexto);

    TNFe &m_nfe;
    TNFeXmlWriterOptions *m_opcoes = nullptr;
    bool FpUsar_tcDe4 = true;
    T FormatoValor4ou2 = T::tcDe4;
    T FormatoValor10ou4 = T::tcDe10;
    T FormatoAliq4ou2 = T::tcDe4;
    QString FpChaveNFe;
    bool FpGerarGrupoIBSCBSTot = false;
    bool m_gerarISTot = false;
};

} // namespace vx::nfe
