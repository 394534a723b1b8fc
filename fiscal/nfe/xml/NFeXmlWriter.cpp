#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/nfe/Decimal.h"
#include "fiscal/nfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/codes/DocumentChecks.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/ProcNFe.h"
#include "fiscal/nfe/xml/Signature.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

QVariant cv(vx::Currency c) { return QVariant::fromValue(c); }
QVariant dv(const Decimal &d) { return QVariant::fromValue(d); }
bool pos(vx::Currency c) { return c.raw() > 0; }
bool pos(const Decimal &d) { return Decimal() < d; }
template <class... A>
bool anyPos(A... v)
{
    return (pos(v) || ...);
}

QString digitsOf(const QString &s)
{
    QString out;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            out += c;
    return out;
}

QString versaoTexto(double v) { return QString::number(v, 'f', 2); }

const QString kDescCST = u"Código da situação tributária "_s;
const QString kMaximo = u"Número de ocorrências maior que o máximo permitido - Máximo "_s;
const QString kInvalido = u"Conteúdo inválido"_s;
const QString kNenhum = u"Nenhum valor informado"_s;

} // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe &nfe) : m_nfe(nfe)
{
    auto opcoes = std::make_unique<TNFeXmlWriterOptions>();
    m_opcoes = opcoes.get();
    setOpcoes(std::move(opcoes));
}

TNFeXmlWriter::~TNFeXmlWriter() = default;

QString TNFeXmlWriter::ObterNomeArquivo() const { return digitsOf(m_nfe.infNFe.ID) + u"-nfe.xml"_s; }

void TNFeXmlWriter::campo(Node *p, T tipo, const QString &id, const QString &tag, int min, int max, int occ,
                          const QVariant &v, const QString &desc)
{
    p->AppendChild(GerarCampo(tipo, id, tag, min, max, occ, v, desc));
}

void TNFeXmlWriter::taxa(Node *p, const QString &id, const QString &tag, int occ, const QVariant &v,
                         const QString &desc)
{
    campo(p, FormatoValor4ou2, id, tag, 1, FpUsar_tcDe4 ? 7 : 5, occ, v, desc);
}

void TNFeXmlWriter::alerta(const QString &id, const QString &tag, const QString &desc, const QString &msg)
{
    AdicionarAlerta(id, tag, desc, msg);
}

void TNFeXmlWriter::limite(int count, int max, const QString &id, const QString &tag, const QString &desc)
{
    if (count > max)
        alerta(id, tag, desc, kMaximo + QString::number(max));
}

QString TNFeXmlWriter::dataHoraUTC(const QDateTime &dt) const
{
    if (!dt.isValid())
        return {};
    return dt.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + OffsetUF(CUFtoUF(m_nfe.Ide.cUF), dt);
}

TNFeXmlWriter::Localidade TNFeXmlWriter::NormalizarLocalidade(int cPais, const QString &uf, const QString &xMun,
                                                              int cMun) const
{
    Localidade r;
    // A country left at 0 is an address nobody filled abroad: it is Brazil.
    if (cPais == 1058 || cPais == 0)
        r = {uf, xMun, cMun};
    else
        r = {u"EX"_s, u"EXTERIOR"_s, 9999999};
    if (m_opcoes->NormatizarMunicipios) {
        if (r.cMun == 0 && r.xMun != u"EXTERIOR")
            r.cMun = ObterCodigoMunicipio(r.xMun, r.UF, m_opcoes->PathArquivoMunicipios);
        else if (r.xMun.isEmpty() && r.cMun != 9999999) {
            r.UF.clear();
            r.xMun = ObterNomeMunicipioUF(r.cMun, r.UF, m_opcoes->PathArquivoMunicipios);
        }
    }
    return r;
}

namespace {
bool forcar(TForcarGeracaoTag f, TVIVoTipoAmbiente amb)
{
    switch (f) {
    case TForcarGeracaoTag::fgtSempre: return true;
    case TForcarGeracaoTag::fgtSomenteProducao: return amb == TVIVoTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao: return amb == TVIVoTipoAmbiente::taHomologacao;
    case TForcarGeracaoTag::fgtNunca: break;
    }
    return false;
}
} // namespace

bool TNFeXmlWriter::DeveForcarTagRejeicao938() const
{
    return forcar(m_opcoes->ForcarGerarTagRejeicao938, m_nfe.Ide.tpAmb);
}

bool TNFeXmlWriter::DeveForcarTagRejeicao906() const
{
    return m_nfe.Ide.indFinal == TpcnConsumidorFinal::cfConsumidorFinal &&
           forcar(m_opcoes->ForcarGerarTagRejeicao906, m_nfe.Ide.tpAmb);
}

bool TNFeXmlWriter::GerarXml()
{
    FpGerarGrupoIBSCBSTot = false;
    m_gerarISTot = false;
    LimparAlertas();

    // Only layout 4.00 is issued; a model that names no version is a 4.00
    // document, any other version is reported and written as 4.00.
    if (m_nfe.infNFe.Versao == 0)
        m_nfe.infNFe.Versao = 4.0;
    if (m_nfe.infNFe.Versao != 4.0)
        alerta(u"A02"_s, u"versao"_s, u"Versão do leiaute"_s,
               kInvalido + u" ["_s + versaoTexto(m_nfe.infNFe.Versao) + u']');
    FpUsar_tcDe4 = true;
    FormatoValor4ou2 = T::tcDe4;
    FormatoValor10ou4 = T::tcDe10;

    TIde &ide = m_nfe.Ide;
    QString cnpjCpf = m_nfe.Emit.CNPJCPF;
    if (!m_nfe.Avulsa.CNPJ.isEmpty())
        cnpjCpf = m_nfe.Avulsa.CNPJ;
    const int tpEmisNum = TpEmisToStr(ide.tpEmis).toInt();
    FpChaveNFe = GerarChaveAcesso(ide.cUF, ide.dEmi.date(), cnpjCpf, ide.serie, ide.nNF, tpEmisNum, ide.cNF,
                                  ide.modelo, -1);
    m_nfe.infNFe.ID = u"NFe"_s + FpChaveNFe;
    ide.cDV = ExtrairDigitoChaveAcesso(m_nfe.infNFe.ID);
    ide.cNF = ExtrairCodigoChaveAcesso(m_nfe.infNFe.ID);

    resetDocument();
    const QString ns = QString::fromLatin1(NFeNamespace);
    NodePtr nfeRoot = Document().CreateElement(u"NFe"_s, ns);
    Node *nfeNode = nfeRoot.get();
    Node *raiz = nullptr;
    const bool processado = !m_nfe.procNFe.nProt.isEmpty();
    if (processado) {
        NodePtr proc = Document().CreateElement(u"nfeProc"_s, ns);
        proc->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
        nfeNode = proc->AppendChild(std::move(nfeRoot));
        Document().setRoot(std::move(proc));
    } else {
        Document().setRoot(std::move(nfeRoot));
    }
    raiz = Document().Root();

    nfeNode->AppendChild(GerarInfNFe());

    if (!m_nfe.infNFeSupl.qrCode.isEmpty()) {
        QString qr = m_nfe.infNFeSupl.qrCode;
        if (!qr.contains(u"?p="))
            qr = u"<![CDATA["_s + qr + u"]]>"_s;
        Node *supl = nfeNode->AddChild(u"infNFeSupl"_s);
        // The QR-code text is a URL: the text treatment would fold it.
        supl->AppendChild(GerarCampo(T::tcStr, u"ZX02"_s, u"qrCode"_s, 60, 1000, 1, qr,
                                     u"Texto com o QR-Code impresso no DANFE NFC-e."_s, false));
        supl->AppendChild(GerarCampo(T::tcStr, u"ZX03"_s, u"urlChave"_s, 21, 85, 1, m_nfe.infNFeSupl.urlChave,
                                     u"URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"_s, false));
        // A CDATA wrapper must become a CDATA section, not escaped text.
        if (Node *q = supl->Childrens().Find(u"qrCode"_s); q && qr.startsWith(u"<![CDATA[")) {
            supl->Childrens().Remove(q);
            NodePtr fresh = CriarElemento(u"qrCode"_s);
            fresh->setContent(qr);
            supl->InsertBefore(std::move(fresh), supl->Childrens().Items(0));
        }
    }

    const TSignature &s = m_nfe.signature;
    const bool temValores = !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
    const bool semValores = s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
    bool assinar = false;
    switch (m_opcoes->GerarTagAssinatura) {
    case TVIVoTagAssinatura::taSempre: assinar = true; break;
    case TVIVoTagAssinatura::taNunca: assinar = false; break;
    case TVIVoTagAssinatura::taSomenteSeAssinada: assinar = temValores; break;
    case TVIVoTagAssinatura::taSomenteParaNaoAssinada: assinar = semValores; break;
    }
    if (assinar) {
        m_nfe.signature.URI = u"#NFe"_s + digitsOf(m_nfe.infNFe.ID);
        nfeNode->AppendChild(GerarSignature(m_nfe.signature));
    }

    if (processado)
        raiz->AppendChild(GerarProtNFe());
    return ListaDeAlertas().isEmpty();
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfNFe()
{
    NodePtr inf = CriarElemento(u"infNFe"_s);
    inf->SetAttribute(u"Id"_s, m_nfe.infNFe.ID);
    inf->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
    const TNFe &n = m_nfe;
    inf->AppendChild(GerarIde());
    inf->AppendChild(GerarEmit());
    if (!n.Avulsa.CNPJ.trimmed().isEmpty())
        inf->AppendChild(GerarAvulsa());
    if (!n.Dest.CNPJCPF.isEmpty() || !n.Dest.idEstrangeiro.isEmpty() || n.Dest.EnderDest.UF == u"EX" ||
        n.Ide.modelo != 65)
        inf->AppendChild(GerarDest());
    if (!n.Retirada.xLgr.trimmed().isEmpty())
        inf->AppendChild(GerarLocal(true));
    if (!n.Entrega.xLgr.trimmed().isEmpty())
        inf->AppendChild(GerarLocal(false));
    for (int i = 0; i < n.autXML.Count(); ++i) {
        NodePtr a = CriarElemento(u"autXML"_s);
        a->AppendChild(GerarCNPJCPF(u"G51"_s, u"G52"_s, n.autXML.Items(i).CNPJCPF, true, true));
        inf->AppendChild(std::move(a));
    }
    limite(n.autXML.Count(), 10, u"G50"_s, u"autXML"_s, {});
    for (int i = 0; i < n.Det.Count(); ++i)
        inf->AppendChild(GerarDet(i));
    limite(n.Det.Count(), 990, u"H02"_s, u"nItem"_s, u"Numero do item"_s);
    inf->AppendChild(GerarTotal());
    inf->AppendChild(GerarTransp());
    inf->AppendChild(GerarCobr());
    inf->AppendChild(GerarPag());
    inf->AppendChild(GerarInfIntermed());
    inf->AppendChild(GerarInfAdic());
    inf->AppendChild(GerarExporta());
    inf->AppendChild(GerarCompra());
    inf->AppendChild(GerarCana());
    inf->AppendChild(GerarInfRespTec());
    inf->AppendChild(GerarAgropecuario());
    return inf;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIde()
{
    TIde &ide = m_nfe.Ide;
    NodePtr node = CriarElemento(u"ide"_s);
    Node *p = node.get();
    campo(p, T::tcInt, u"B02"_s, u"cUF"_s, 2, 2, 1, ide.cUF, u"Código IBGE da UF"_s);
    if (!ValidarCodigoUF(ide.cUF))
        alerta(u"B02"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido);
    campo(p, T::tcInt, u"B03"_s, u"cNF"_s, 8, 8, 1, ide.cNF, u"Código do Documento Fiscal"_s);
    campo(p, T::tcStr, u"B04"_s, u"natOp"_s, 1, 60, 1, ide.natOp, u"Descrição da Natureza da Operação"_s);
    campo(p, T::tcInt, u"B06"_s, u"mod"_s, 2, 2, 1, ide.modelo, u"Modelo do Documento Fiscal"_s);
    campo(p, T::tcInt, u"B07"_s, u"serie"_s, 1, 3, 1, ide.serie, u"Série do Documento Fiscal"_s);
    campo(p, T::tcInt, u"B08"_s, u"nNF"_s, 1, 9, 1, ide.nNF, u"Numero do Documento Fiscal"_s);
    campo(p, T::tcStr, u"B09"_s, u"dhEmi"_s, 25, 25, 1, dataHoraUTC(ide.dEmi), u"Data de emissão"_s);
    if (ide.modelo == 55 && ide.dSaiEnt.isValid())
        campo(p, T::tcStr, u"B10"_s, u"dhSaiEnt"_s, 25, 25, 0, dataHoraUTC(ide.dSaiEnt),
              u"Data de saída ou entrada da mercadoria/produto"_s);
    campo(p, T::tcDat, u"B09"_s, u"dPrevEntrega"_s, 10, 10, 0, ide.dPrevEntrega, u"Data de previsão de entrega"_s);
    campo(p, T::tcStr, u"B11"_s, u"tpNF"_s, 1, 1, 1, TipoNFeToStr(ide.tpNF), u"Tipo do Documento Fiscal"_s);
    campo(p, T::tcStr, u"B11a"_s, u"idDest"_s, 1, 1, 1, DestinoOperacaoToStr(ide.idDest), u"Destino da Operação"_s);
    campo(p, T::tcInt, u"B12"_s, u"cMunFG"_s, 7, 7, 1, ide.cMunFG, u"Código do Município FG"_s);
    if (!ValidarMunicipio(ide.cMunFG))
        alerta(u"B12"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido);
    if (ide.cMunFGIBS > 0) {
        campo(p, T::tcInt, u"B12a"_s, u"cMunFGIBS"_s, 7, 7, 0, ide.cMunFGIBS,
              u"Código do Município de consumo, fato gerador do IBS / CBS"_s);
        if (!ValidarMunicipio(ide.cMunFGIBS))
            alerta(u"B12a"_s, u"cMunFGIBS"_s, u"Código do Município de consumo, fato gerador do IBS / CBS"_s,
                   kInvalido);
    }
    campo(p, T::tcStr, u"B21"_s, u"tpImp"_s, 1, 1, 1, TipoImpressaoToStr(ide.tpImp),
          u"Formato de Impressão do Documento Auxiliar"_s);
    campo(p, T::tcStr, u"B22"_s, u"tpEmis"_s, 1, 1, 1, TpEmisToStr(ide.tpEmis), u"Tipo de Emissão"_s);
    campo(p, T::tcInt, u"B23"_s, u"cDV"_s, 1, 1, 1, ide.cDV, u"Digito Verificador"_s);
    campo(p, T::tcStr, u"B24"_s, u"tpAmb"_s, 1, 1, 1, TpAmbToStr(ide.tpAmb), u"Identificação do Ambiente"_s);
    campo(p, T::tcStr, u"B25"_s, u"finNFe"_s, 1, 1, 1, FinNFeToStr(ide.finNFe), u"Finalidade de emissão da NFe"_s);
    if (ide.finNFe == TpcnFinalidadeNFe::fnDebito)
        campo(p, T::tcStr, u"B25a"_s, u"tpNFDebito"_s, 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito),
              u"Tipo de Nota de Débito"_s);
    if (ide.finNFe == TpcnFinalidadeNFe::fnCredito)
        campo(p, T::tcStr, u"B25b"_s, u"tpNFCredito"_s, 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito),
              u"Tipo de Nota de Crédito"_s);
    campo(p, T::tcStr, u"B25a"_s, u"indFinal"_s, 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
          u"Indicador de Operação com Consumidor Final"_s);
    campo(p, T::tcStr, u"B25b"_s, u"indPres"_s, 1, 1, 1, PresencaCompradorToStr(ide.indPres),
          u"Indicador de Presença do Consumidor Final"_s);
    campo(p, T::tcStr, u"B25b"_s, u"indIntermed"_s, 1, 1, 0, indIntermedToStr(ide.indIntermed),
          u"Indicador de Intermediador/marketplace"_s);
    campo(p, T::tcStr, u"B26"_s, u"procEmi"_s, 1, 1, 1, ProcessoEmissaoToStr(ide.procEmi),
          u"Processo de emissão do DF-e"_s);
    campo(p, T::tcStr, u"B27"_s, u"verProc"_s, 1, 20, 1, ide.verProc, u"Versão do processo de emissão"_s);
    if (ide.dhCont.isValid() || !ide.xJust.isEmpty()) {
        campo(p, T::tcStr, u"B28"_s, u"dhCont"_s, 25, 25, 1, dataHoraUTC(ide.dhCont),
              u"Data e Hora da entrada em contingência"_s);
        campo(p, T::tcStr, u"B29"_s, u"xJust"_s, 1, 256, 1, ide.xJust, u"Justificativa da entrada em contingência"_s);
    }
    for (int i = 0; i < ide.NFref.Count(); ++i)
        p->AppendChild(GerarNFref(i));
    limite(ide.NFref.Count(), 999, u"B12a"_s, u"NFref"_s, u"Quantidade de Documento Fiscal"_s);
    p->AppendChild(GerarGCompraGov());
    p->AppendChild(GerarGPagAntecipado());
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarNFref(int i)
{
    const TNFrefCollectionItem &r = m_nfe.Ide.NFref.Items(i);
    NodePtr node = CriarElemento(u"NFref"_s);
    Node *p = node.get();
    const QString descChave = u"Chave de acesso das NF-e referenciadas"_s;
    if (!r.refNFe.isEmpty()) {
        if (!ValidarChave(r.refNFe))
            alerta(u"B13"_s, u"refNFe"_s, descChave, kInvalido);
        campo(p, T::tcEsp, u"B13"_s, u"refNFe"_s, 44, 44, 1, digitsOf(r.refNFe), descChave);
    } else if (!r.refNFeSig.isEmpty()) {
        campo(p, T::tcEsp, u"B13"_s, u"refNFeSig"_s, 44, 44, 1, digitsOf(r.refNFeSig), descChave);
    }
    if (r.RefNF.nNF > 0) {
        Node *g = p->AppendChild(CriarElemento(u"refNF"_s));
        campo(g, T::tcInt, u"B15"_s, u"cUF"_s, 2, 2, 1, r.RefNF.cUF, u"Código IBGE da UF"_s);
        if (!ValidarCodigoUF(r.RefNF.cUF))
            alerta(u"B15"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido);
        campo(g, T::tcEsp, u"B16"_s, u"AAMM"_s, 4, 4, 1, r.RefNF.AAMM, u"Ano e Mês"_s);
        if (!ValidarAAMM(r.RefNF.AAMM))
            alerta(u"B16"_s, u"AAMM"_s, u"Ano e Mês"_s, u"Periodo inválido"_s);
        g->AppendChild(GerarCampoCNPJ(u"B17"_s, r.RefNF.CNPJ, 1058, true));
        campo(g, T::tcInt, u"B18"_s, u"mod"_s, 2, 2, 1, r.RefNF.modelo, u"Modelo do Documento Fiscal"_s);
        if (!ValidarModeloNFReferenciada(r.RefNF.modelo, m_nfe.infNFe.Versao))
            alerta(u"B18"_s, u"mod"_s, u"Modelo do Documento Fiscal"_s, u"Modelo de documento inválido"_s);
        campo(g, T::tcInt, u"B19"_s, u"serie"_s, 1, 3, 1, r.RefNF.serie, u"Série do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20"_s, u"nNF"_s, 1, 9, 1, r.RefNF.nNF, u"Numero do Documento Fiscal"_s);
    }
    if (r.RefNFP.nNF > 0) {
        Node *g = p->AppendChild(CriarElemento(u"refNFP"_s));
        campo(g, T::tcInt, u"B20b"_s, u"cUF"_s, 2, 2, 1, r.RefNFP.cUF, u"Código IBGE da UF"_s);
        if (!ValidarCodigoUF(r.RefNFP.cUF))
            alerta(u"B20b"_s, u"cUF"_s, u"Código IBGE da UF"_s, kInvalido);
        campo(g, T::tcEsp, u"B20c"_s, u"AAMM"_s, 4, 4, 1, r.RefNFP.AAMM, u"Ano e Mês"_s);
        if (!ValidarAAMM(r.RefNFP.AAMM))
            alerta(u"B20c"_s, u"AAMM"_s, u"Ano e Mês"_s, u"Periodo inválido"_s);
        g->AppendChild(GerarCNPJCPF(u"B20d"_s, u"B20e"_s, r.RefNFP.CNPJCPF, true, true));
        campo(g, T::tcStr, u"B20f"_s, u"IE"_s, 1, 14, 1, r.RefNFP.IE, u"Inscrição Estadual"_s);
        campo(g, T::tcInt, u"B20f"_s, u"mod"_s, 2, 2, 1, r.RefNFP.modelo, u"Modelo do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20g"_s, u"serie"_s, 1, 3, 1, r.RefNFP.serie, u"Série do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20h"_s, u"nNF"_s, 1, 9, 1, r.RefNFP.nNF, u"Numero do Documento Fiscal"_s);
    }
    if (!r.refCTe.isEmpty()) {
        if (!ValidarChave(r.refCTe))
            alerta(u"B20i"_s, u"refCTe"_s, u"Chave de acesso do CT-e referenciado"_s, kInvalido);
        campo(p, T::tcEsp, u"B20i"_s, u"refCTe"_s, 44, 44, 1, digitsOf(r.refCTe),
              u"Chave de acesso do CT-e referenciado"_s);
    }
    if (!r.RefECF.nCOO.isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"refECF"_s));
        campo(g, T::tcStr, u"B20k"_s, u"mod"_s, 2, 2, 1, ECFModRefToStr(r.RefECF.modelo),
              u"Modelo do Documento Fiscal"_s);
        campo(g, T::tcInt, u"B20l"_s, u"nECF"_s, 3, 3, 1, r.RefECF.nECF, u"Número de ordem seqüencial do ECF"_s);
        campo(g, T::tcInt, u"B20m"_s, u"nCOO"_s, 6, 6, 1, r.RefECF.nCOO,
              u"Número do Contador de Ordem de Operação - COO"_s);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGCompraGov()
{
    const TgCompraGov &g = m_nfe.Ide.gCompraGov;
    if (g.tpEnteGov == TtpEnteGov::tcgNenhum || g.tpOperGov == TtpOperGov::togNenhum)
        return nullptr;
    NodePtr node = CriarElemento(u"gCompraGov"_s);
    campo(node.get(), T::tcStr, u"B32"_s, u"tpEnteGov"_s, 1, 1, 1, tpEnteGovToStr(g.tpEnteGov),
          u"Tipo de Ente governamental"_s);
    campo(node.get(), T::tcDe4, u"B33"_s, u"pRedutor"_s, 1, 7, 1, dv(g.pRedutor),
          u"Percentual de redução de aliquota em compra governamental"_s);
    campo(node.get(), T::tcStr, u"B34"_s, u"tpOperGov"_s, 1, 1, 1, tpOperGovToStr(g.tpOperGov),
          u"Tipo de Operação com o ente governamental"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGPagAntecipado()
{
    const auto &refs = m_nfe.Ide.gPagAntecipado;
    const QString desc = u"Chave de acesso das NF-e referenciadas"_s;
    if (refs.Count() >= 100)
        alerta(u"BB02"_s, u"refNFe"_s, desc, kMaximo + u"99"_s);
    if (refs.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"gPagAntecipado"_s);
    for (int i = 0; i < refs.Count(); ++i)
        campo(node.get(), T::tcStr, u"BB02"_s, u"refNFe"_s, 44, 44, 1, refs.Items(i).refNFe, desc);
    return node;
}

namespace {
QString ieTexto(const QString &ie) { return ie == u"ISENTO" ? ie : digitsOf(ie); }
} // namespace

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarEmit()
{
    const TEmit &e = m_nfe.Emit;
    NodePtr node = CriarElemento(u"emit"_s);
    Node *p = node.get();
    p->AppendChild(GerarCNPJCPF(u"C02"_s, u"C02a"_s, e.CNPJCPF, true, true));
    campo(p, T::tcStr, u"C03"_s, u"xNome"_s, 2, 60, 1, e.xNome, u"Razão social ou Nome"_s);
    campo(p, T::tcStr, u"C04"_s, u"xFant"_s, 1, 60, 0, e.xFant, u"Nome fantasia"_s);

    const TenderEmit &a = e.EnderEmit;
    Node *end = p->AppendChild(CriarElemento(u"enderEmit"_s));
    const Localidade loc = NormalizarLocalidade(1058, a.UF, a.xMun, a.cMun);
    campo(end, T::tcStr, u"C06"_s, u"xLgr"_s, 2, 60, 1, a.xLgr, u"Logradouro"_s);
    campo(end, T::tcStr, u"C07"_s, u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, a.nro),
          u"Número do Logradouro"_s);
    campo(end, T::tcStr, u"C08"_s, u"xCpl"_s, 1, 60, 0, a.xCpl, u"Complemento"_s);
    campo(end, T::tcStr, u"C09"_s, u"xBairro"_s, 2, 60, 1, a.xBairro, u"Bairro"_s);
    campo(end, T::tcInt, u"C10"_s, u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
    if (!ValidarMunicipio(loc.cMun))
        alerta(u"C10"_s, u"cMun"_s, u"Código IBGE do município"_s, kInvalido);
    campo(end, T::tcStr, u"C11"_s, u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
    campo(end, T::tcStr, u"C12"_s, u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
    if (!ValidarUF(loc.UF))
        alerta(u"C12"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
    campo(end, T::tcInt, u"C13"_s, u"CEP"_s, 8, 8, 1, a.CEP, u"CEP"_s);
    campo(end, T::tcInt, u"C14"_s, u"cPais"_s, 4, 4, 0, 1058, u"Código do País"_s);
    campo(end, T::tcStr, u"C15"_s, u"xPais"_s, 1, 60, 0, a.xPais, u"Nome do País"_s);
    campo(end, T::tcStr, u"C16"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);

    campo(p, T::tcStr, u"C17"_s, u"IE"_s, 0, 14, 1, ieTexto(e.IE), u"Inscrição Estadual"_s);
    if (m_opcoes->ValidarInscricoes && m_nfe.Ide.procEmi != TVIVoProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            alerta(u"C17"_s, u"IE"_s, u"Inscrição Estadual"_s, kNenhum);
        else {
            const int cUF = m_nfe.Ide.cUF;
            const QString uf = (cUF == 90 || cUF == 91) ? u"DF"_s : CUFtoUF(cUF);
            if (!ValidarIE(e.IE, uf))
                alerta(u"C17"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido);
        }
    }
    campo(p, T::tcStr, u"C18"_s, u"IEST"_s, 2, 14, 0, e.IEST, u"Inscrição Estadual do Substituto tributário"_s);
    campo(p, T::tcStr, u"C19"_s, u"IM"_s, 1, 15, 0, e.IM, u"Inscrição Municipal"_s);
    if (!e.IM.isEmpty())
        campo(p, T::tcStr, u"C20"_s, u"CNAE"_s, 7, 7, 0, e.CNAE, u"Classificação Nacional de Atividades Econômicas"_s);
    campo(p, T::tcStr, u"C21"_s, u"CRT"_s, 1, 1, 1, CRTToStr(e.CRT), u"Código de Regime Tributário"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarAvulsa()
{
    const TAvulsa &a = m_nfe.Avulsa;
    NodePtr node = CriarElemento(u"avulsa"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"D02"_s, u"CNPJ"_s, 14, 14, 1, a.CNPJ, u"CNPJ(MF)"_s);
    campo(p, T::tcStr, u"D03"_s, u"xOrgao"_s, 1, 60, 1, a.xOrgao, u"Orgão emitente"_s);
    campo(p, T::tcStr, u"D04"_s, u"matr"_s, 1, 60, 1, a.matr, u"Matrícula do agente"_s);
    campo(p, T::tcStr, u"D05"_s, u"xAgente"_s, 1, 60, 1, a.xAgente, u"Nome do agente"_s);
    campo(p, T::tcStr, u"D06"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);
    campo(p, T::tcStr, u"D07"_s, u"UF"_s, 2, 2, 1, a.UF, u"Sigla da UF"_s);
    if (!ValidarUF(a.UF))
        alerta(u"D07"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
    campo(p, T::tcStr, u"D08"_s, u"nDAR"_s, 1, 60, 0, a.nDAR, u"Número do Documento Arrecadação de Receita"_s);
    campo(p, T::tcDat, u"D09"_s, u"dEmi"_s, 10, 10, 0, a.dEmi, u"Data de emissão"_s);
    campo(p, T::tcDe2, u"D10"_s, u"vDAR"_s, 1, 15, 0, cv(a.vDAR),
          u"Valor total constante no Documento de arrecadação de Receita"_s);
    campo(p, T::tcStr, u"D11"_s, u"repEmi"_s, 1, 60, 1, a.repEmi, u"Repartição Fiscal emitente"_s);
    campo(p, T::tcDat, u"D12"_s, u"dPag"_s, 10, 10, 0, a.dPag, u"Data de pagamento do Documento de Arrecadação"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarDest()
{
    TDest &d = m_nfe.Dest;
    const bool nfe55 = m_nfe.Ide.modelo == 55;
    NodePtr node = CriarElemento(u"dest"_s);
    Node *p = node.get();
    const TEnderDest &a = d.EnderDest;
    if (!d.idEstrangeiro.isEmpty() || (a.cPais != 0 && a.cPais != 1058))
        campo(p, T::tcStr, u"E03a"_s, u"idEstrangeiro"_s, 0, 20, 1, d.idEstrangeiro,
              u"Documento de Identificação do Estrangeiro"_s);
    else
        p->AppendChild(GerarCNPJCPF(u"E02"_s, u"E03"_s, d.CNPJCPF, nfe55, true));
    if (m_nfe.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao)
        d.xNome = u"NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s;
    campo(p, T::tcStr, u"E04"_s, u"xNome"_s, 2, 60, nfe55 ? 1 : 0, d.xNome, u"Razão social ou Nome"_s);

    QString ufEscrita;
    if (nfe55 || !a.xLgr.isEmpty()) {
        Node *end = p->AppendChild(CriarElemento(u"enderDest"_s));
        const Localidade loc = NormalizarLocalidade(a.cPais, a.UF, a.xMun, a.cMun);
        ufEscrita = loc.UF;
        campo(end, T::tcStr, u"E06"_s, u"xLgr"_s, 2, 60, 1, a.xLgr, u"Logradouro"_s);
        campo(end, T::tcStr, u"E07"_s, u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, a.nro),
              u"Número do Logradouro"_s);
        campo(end, T::tcStr, u"E08"_s, u"xCpl"_s, 1, 60, 0, a.xCpl, u"Complemento"_s);
        campo(end, T::tcStr, u"E09"_s, u"xBairro"_s, 1, 60, 1, a.xBairro, u"Bairro"_s);
        campo(end, T::tcInt, u"E10"_s, u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
        if (!ValidarMunicipio(loc.cMun))
            alerta(u"E10"_s, u"cMun"_s, u"Código IBGE do município"_s, kInvalido);
        campo(end, T::tcStr, u"E11"_s, u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
        campo(end, T::tcStr, u"E12"_s, u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
        if (!ValidarUF(loc.UF))
            alerta(u"E12"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
        campo(end, T::tcInt, u"E13"_s, u"CEP"_s, 8, 8, 0, a.CEP, u"CEP"_s);
        campo(end, T::tcInt, u"E14"_s, u"cPais"_s, 2, 4, 0, a.cPais, u"Código do País"_s);
        if (a.cPais != 0 && ValidarCodigoPais(a.cPais) < 0)
            alerta(u"E14"_s, u"cPais"_s, u"Código do País"_s, kInvalido);
        campo(end, T::tcStr, u"E15"_s, u"xPais"_s, 2, 60, 0, a.xPais, u"Nome do País"_s);
        campo(end, T::tcStr, u"E16"_s, u"fone"_s, 6, 14, 0, digitsOf(a.fone), u"Telefone"_s);
    }
    campo(p, T::tcStr, u"E16a"_s, u"indIEDest"_s, 1, 1, 1, IndicadorIEDestinatarioToStr(d.indIEDest),
          u"Indicador da IE do Destinatário"_s);
    if (d.indIEDest != TindIEDest::inIsento && !d.IE.isEmpty()) {
        const QString texto = ieTexto(d.IE);
        if (!(texto.trimmed().isEmpty() && m_nfe.Ide.modelo == 65))
            campo(p, T::tcStr, u"E17"_s, u"IE"_s, 0, 14, 1, texto, u"Inscrição Estadual"_s);
        if (m_opcoes->ValidarInscricoes && d.IE != u"ISENTO" && !ValidarIE(d.IE, ufEscrita))
            alerta(u"E17"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido);
    }
    // A non-taxpayer carries no state registration: the schema rejects the pair.
    if (d.indIEDest == TindIEDest::inNaoContribuinte && !d.IE.isEmpty() && d.IE != u"ISENTO")
        alerta(u"E17"_s, u"IE"_s, u"Inscrição Estadual"_s, u"Não contribuinte não tem Inscrição Estadual"_s);
    campo(p, T::tcStr, u"E18"_s, u"ISUF"_s, 8, 9, 0, d.ISUF, u"Inscrição na SUFRAMA"_s);
    if (m_opcoes->ValidarInscricoes && !d.ISUF.isEmpty() && !ValidarISUF(d.ISUF))
        alerta(u"E18"_s, u"ISUF"_s, u"Inscrição na SUFRAMA"_s, kInvalido);
    campo(p, T::tcStr, u"E18a"_s, u"IM"_s, 1, 15, 0, d.IM, u"Inscrição Municipal"_s);
    campo(p, T::tcStr, u"E19"_s, u"email"_s, 1, 60, 0, d.Email, u"Endereço de E-mail"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarLocal(bool retirada)
{
    const TLocal &l = retirada ? static_cast<const TLocal &>(m_nfe.Retirada) : m_nfe.Entrega;
    const QString k = retirada ? u"F"_s : u"G"_s;
    auto id = [&](const char16_t *n) { return k + QString::fromUtf16(n); };
    NodePtr node = CriarElemento(retirada ? u"retirada"_s : u"entrega"_s);
    Node *p = node.get();
    if (!l.CNPJCPF.isEmpty())
        p->AppendChild(GerarCNPJCPF(id(u"02"), id(u"02a"), l.CNPJCPF, true, false));
    campo(p, T::tcStr, id(u"02b"), u"xNome"_s, 2, 60, 0, l.xNome, u"Razão social ou Nome"_s);
    const Localidade loc = NormalizarLocalidade(l.cPais, l.UF, l.xMun, l.cMun);
    campo(p, T::tcStr, id(u"03"), u"xLgr"_s, 2, 60, 1, l.xLgr, u"Logradouro"_s);
    campo(p, T::tcStr, id(u"04"), u"nro"_s, 1, 60, 1, AjustarNumeroEndereco(m_opcoes->AjustarTagNro, l.nro),
          u"Número do Logradouro"_s);
    campo(p, T::tcStr, id(u"05"), u"xCpl"_s, 1, 60, 0, l.xCpl, u"Complemento"_s);
    campo(p, T::tcStr, id(u"06"), u"xBairro"_s, 1, 60, 1, l.xBairro, u"Bairro"_s);
    campo(p, T::tcInt, id(u"07"), u"cMun"_s, 1, 7, 1, loc.cMun, u"Código IBGE do município"_s);
    if (!ValidarMunicipio(retirada ? loc.cMun : l.cMun))
        alerta(id(u"07"), u"cMun"_s, u"Código IBGE do município"_s, kInvalido);
    campo(p, T::tcStr, id(u"08"), u"xMun"_s, 2, 60, 1, loc.xMun, u"Nome do município"_s);
    campo(p, T::tcStr, id(u"09"), u"UF"_s, 2, 2, 1, loc.UF, u"Sigla da UF"_s);
    if (!ValidarUF(retirada ? loc.UF : l.UF))
        alerta(id(u"09"), u"UF"_s, u"Sigla da UF"_s, kInvalido);
    campo(p, T::tcInt, id(u"10"), u"CEP"_s, 8, 8, 0, l.CEP, u"CEP"_s);
    campo(p, T::tcInt, id(u"11"), u"cPais"_s, 2, 4, 0, l.cPais, u"Código do País"_s);
    if (l.cPais != 0 && ValidarCodigoPais(l.cPais) < 0)
        alerta(id(u"11"), u"cPais"_s, u"Código do País"_s, kInvalido);
    campo(p, T::tcStr, id(u"12"), u"xPais"_s, 2, 60, 0, l.xPais, u"Nome do País"_s);
    campo(p, T::tcStr, id(u"13"), u"fone"_s, 6, 14, 0, digitsOf(l.fone), u"Telefone"_s);
    campo(p, T::tcStr, id(u"14"), u"email"_s, 1, 60, 0, l.Email, u"Endereço de E-mail"_s);
    campo(p, T::tcStr, id(u"15"), u"IE"_s, 2, 14, 0, digitsOf(l.IE), u"Inscrição Estadual"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarAgropecuario()
{
    const Tagropecuario &a = m_nfe.agropecuario;
    if (a.defensivo.Count() > 0) {
        NodePtr node = CriarElemento(u"agropecuario"_s);
        for (int i = 0; i < a.defensivo.Count(); ++i) {
            Node *d = node->AppendChild(CriarElemento(u"defensivo"_s));
            campo(d, T::tcStr, u"ZF03"_s, u"nReceituario"_s, 1, 30, 1, a.defensivo.Items(i).nReceituario);
            campo(d, T::tcStr, u"ZF03a"_s, u"CPFRespTec"_s, 1, 11, 1, a.defensivo.Items(i).CPFRespTec);
        }
        limite(a.defensivo.Count(), 20, u"ZF02"_s, u"defensivo"_s, {});
        return node;
    }
    if (a.guiaTransito.tpGuia == TtpGuia::tpgNenhum)
        return nullptr;
    NodePtr node = CriarElemento(u"agropecuario"_s);
    Node *g = node->AppendChild(CriarElemento(u"guiaTransito"_s));
    campo(g, T::tcStr, u"ZF06"_s, u"tpGuia"_s, 0, 1, 1, tpGuiaToStr(a.guiaTransito.tpGuia));
    campo(g, T::tcStr, u"ZF05"_s, u"UFGuia"_s, 0, 2, 1, a.guiaTransito.UFGuia);
    campo(g, T::tcStr, u"ZF07"_s, u"serieGuia"_s, 1, 9, 0, a.guiaTransito.serieGuia);
    campo(g, T::tcInt, u"ZF08"_s, u"nGuia"_s, 1, 9, 1, a.guiaTransito.nGuia);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarDet(int i)
{
    TDetCollectionItem &det = m_nfe.Det.Items(i);
    NodePtr node = CriarElemento(u"det"_s);
    Node *p = node.get();
    p->SetAttribute(u"nItem"_s, QString::number(det.Prod.nItem));
    p->AppendChild(GerarProd(i));
    p->AppendChild(GerarImposto(i));
    if (pos(det.pDevol)) {
        Node *dev = p->AppendChild(CriarElemento(u"impostoDevol"_s));
        campo(dev, T::tcDe2, u"U51"_s, u"pDevol"_s, 1, 5, 1, cv(det.pDevol), u"Percentual da Mercadoria Devolvida"_s);
        Node *ipi = dev->AppendChild(CriarElemento(u"IPI"_s));
        campo(ipi, T::tcDe2, u"U61"_s, u"vIPIDevol"_s, 1, 15, 1, cv(det.vIPIDevol), u"Valor do IPI Devolvido"_s);
    }
    campo(p, T::tcStr, u"V01"_s, u"infAdProd"_s, 1, 500, 0, det.infAdProd, u"Informações adicionais do Produto"_s);
    if (!det.obsCont.xTexto.isEmpty() || !det.obsFisco.xTexto.isEmpty()) {
        Node *obs = p->AppendChild(CriarElemento(u"obsItem"_s));
        if (!det.obsCont.xTexto.isEmpty())
            GerarObs(obs, u"obsCont"_s, det.obsCont.xCampo, det.obsCont.xTexto, u"VA03"_s, u"VA04"_s);
        if (!det.obsFisco.xTexto.isEmpty())
            GerarObs(obs, u"obsFisco"_s, det.obsFisco.xCampo, det.obsFisco.xTexto, u"VA06"_s, u"VA07"_s);
    }
    campo(p, T::tcDe2, u"V01"_s, u"vItem"_s, 1, 15, 0, cv(det.vItem), u"Valor total do Item"_s);
    if (!det.DFeReferenciado.chaveAcesso.trimmed().isEmpty()) {
        Node *ref = p->AppendChild(CriarElemento(u"DFeReferenciado"_s));
        const QString desc = u"Chave de acesso do DF-e referenciado"_s;
        campo(ref, T::tcStr, u"VB02"_s, u"chaveAcesso"_s, 44, 44, 1, det.DFeReferenciado.chaveAcesso, desc);
        if (!ValidarChave(det.DFeReferenciado.chaveAcesso))
            alerta(u"VB02"_s, u"chaveAcesso"_s, desc, kInvalido);
        campo(ref, T::tcInt, u"VB03"_s, u"nItem"_s, 1, 3, 0, det.DFeReferenciado.nItem, u"Numero do item"_s);
    }
    return node;
}

void TNFeXmlWriter::GerarObs(Node *parent, const QString &tag, const QString &xCampo, const QString &xTexto,
                             const QString &idCampo, const QString &idTexto)
{
    Node *o = parent->AppendChild(CriarElemento(tag));
    o->SetAttribute(u"xCampo"_s, xCampo);
    if (xCampo.trimmed().size() > 20)
        alerta(idCampo, u"xCampo"_s, u"Identificação do Campo"_s, u"Tamanho maior que o máximo permitido"_s);
    if (xCampo.trimmed().isEmpty())
        alerta(idCampo, u"xCampo"_s, u"Identificação do Campo"_s, kNenhum);
    campo(o, T::tcStr, idTexto, u"xTexto"_s, 1, 60, 1, xTexto, u"Conteúdo do Campo"_s);
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarProd(int i)
{
    TDetCollectionItem &det = m_nfe.Det.Items(i);
    TProd &pr = det.Prod;
    // Blank barcodes became "SEM GTIN" for documents issued after 1 December 2018.
    if (m_nfe.Ide.dEmi.date() > QDate(2018, 12, 1)) {
        if (pr.cEAN.trimmed().isEmpty())
            pr.cEAN = u"SEM GTIN"_s;
        if (pr.cEANTrib.trimmed().isEmpty())
            pr.cEANTrib = u"SEM GTIN"_s;
    }
    if (pr.nItem == 1 && m_nfe.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao && m_nfe.Ide.modelo == 65)
        pr.xProd = u"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s;

    NodePtr node = CriarElemento(u"prod"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"I02"_s, u"cProd"_s, 1, 60, 1, pr.cProd, u"Código do produto ou serviço"_s);
    campo(p, T::tcStr, u"I03"_s, u"cEAN"_s, 0, 14, 1, pr.cEAN, u"Código de Barra do Item"_s);
    if (!pr.cEAN.isEmpty() && pr.cEAN != u"SEM GTIN") {
        const QString erro = ValidarDocumento(TipoDocumento::GTIN, pr.cEAN);
        if (!erro.isEmpty())
            alerta(u"I03"_s, u"cEAN"_s, u"Código de Barra do Item"_s, erro);
    }
    campo(p, T::tcStr, u"I03a"_s, u"cBarra"_s, 3, 30, 0, pr.cBarra, u"Código de Barras próprio ou de terceiros"_s);
    campo(p, T::tcStr, u"I04"_s, u"xProd"_s, 1, 120, 1, pr.xProd, u"Descrição do Produto ou Serviço"_s);
    campo(p, T::tcStr, u"I05"_s, u"NCM"_s, 2, 8, 1, pr.NCM, u"Código NCM"_s);
    for (int k = 0; k < pr.NVE.Count(); ++k) {
        const QString &nve = pr.NVE.Items(k).NVE;
        campo(p, T::tcStr, u"I05a"_s, u"NVE"_s, 6, 6, 0, nve, u"Nomenclatura de Valor Aduaneiro e Estatística"_s);
        if (!ValidarNVE(nve))
            alerta(u"I05a"_s, u"NVE"_s, u"Nomenclatura de Valor Aduaneiro e Estatística"_s, kInvalido);
    }
    limite(pr.NVE.Count(), 8, u"I05a"_s, u"NVE"_s, u"Numero do item"_s);
    const QString cest = digitsOf(pr.CEST);
    if (!cest.isEmpty()) {
        campo(p, T::tcStr, u"I05c"_s, u"CEST"_s, 7, 7, 1, cest, u"Código Identificador da Substitução Tributária"_s);
        campo(p, T::tcStr, u"I05d"_s, u"indEscala"_s, 1, 1, 0, indEscalaToStr(pr.indEscala),
              u"Indicador de Escala de Produção"_s);
        campo(p, T::tcStr, u"I05e"_s, u"CNPJFab"_s, 14, 14, 0, pr.CNPJFab, u"CNPJ do Fabricante da Mercadoria"_s);
    }
    campo(p, T::tcStr, u"I05f"_s, u"cBenef"_s, 8, 10, 0, pr.cBenef,
          u"Código de Benefício Fiscal na UF aplicado ao item"_s);
    for (int k = 0; k < pr.CredPresumido.Count(); ++k) {
        const TCredPresumidoCollectionItem &c = pr.CredPresumido.Items(k);
        Node *g = p->AppendChild(CriarElemento(u"gCred"_s));
        campo(g, T::tcStr, u"I05h"_s, u"cCredPresumido"_s, 8, 10, 1, c.cCredPresumido,
              u"Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"_s);
        taxa(g, u"I05i"_s, u"pCredPresumido"_s, 1, dv(c.pCredPresumido), u"Percentual do Crédito Presumido"_s);
        campo(g, T::tcDe2, u"I05j"_s, u"vCredPresumido"_s, 1, 15, 1, dv(c.vCredPresumido),
              u"Valor do Crédito Presumido"_s);
    }
    limite(pr.CredPresumido.Count(), 4, u"I05g"_s, u"gCred"_s, u"Quantidade de Documento Fiscal"_s);
    campo(p, T::tcStr, u"I06"_s, u"tpCredPresIBSZFM"_s, 1, 1, 0, tpCredPresIBSZFMToStr(pr.tpCredPresIBSZFM),
          u"Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"_s);
    campo(p, T::tcStr, u"I06"_s, u"EXTIPI"_s, 2, 3, 0, pr.EXTIPI, u"EX_TIPI"_s);
    campo(p, T::tcEsp, u"I08"_s, u"CFOP"_s, 4, 4, 1, digitsOf(pr.CFOP), u"CFOP"_s);
    campo(p, T::tcStr, u"I09"_s, u"uCom"_s, 1, 6, 1, pr.uCom, u"Unidade Comercial"_s);
    campo(p, T::tcDe4, u"I10"_s, u"qCom"_s, 0, 15, 1, cv(pr.qCom), u"Quantidade Comercial"_s);
    campo(p, FormatoValor10ou4, u"I10a"_s, u"vUnCom"_s, 0, 21, 1, dv(pr.vUnCom),
          u"Valor Unitário de Comercialização"_s);
    campo(p, T::tcDe2, u"I11"_s, u"vProd"_s, 0, 15, 1, cv(pr.vProd), u"Valor Total Bruto dos Produtos ou Serviços"_s);
    campo(p, T::tcStr, u"I12"_s, u"cEANTrib"_s, 0, 14, 1, pr.cEANTrib, u"Código de Barra do Item Tributação"_s);
    if (!pr.cEANTrib.isEmpty() && pr.cEANTrib != u"SEM GTIN") {
        const QString erro = ValidarDocumento(TipoDocumento::GTIN, pr.cEANTrib);
        if (!erro.isEmpty())
            alerta(u"I12"_s, u"cEANTrib"_s, u"Código de Barra do Item Tributação"_s, erro);
    }
    campo(p, T::tcStr, u"I12a"_s, u"cBarraTrib"_s, 3, 30, 0, pr.cBarraTrib,
          u"Código de Barras próprio ou de terceiros (Tributação)"_s);
    campo(p, T::tcStr, u"I13"_s, u"uTrib"_s, 1, 6, 1, pr.uTrib, u"Unidade Tributável"_s);
    campo(p, T::tcDe4, u"I14"_s, u"qTrib"_s, 0, 15, 1, cv(pr.qTrib), u"Quantidade Tributável"_s);
    campo(p, FormatoValor10ou4, u"I14a"_s, u"vUnTrib"_s, 0, 21, 1, dv(pr.vUnTrib), u"Valor unitário de Tributação"_s);
    campo(p, T::tcDe2, u"I15"_s, u"vFrete"_s, 0, 15, 0, cv(pr.vFrete), u"Valor Total do Frete"_s);
    campo(p, T::tcDe2, u"I16"_s, u"vSeg"_s, 0, 15, 0, cv(pr.vSeg), u"Valor Total do Seguro"_s);
    campo(p, T::tcDe2, u"I17"_s, u"vDesc"_s, 0, 15, 0, cv(pr.vDesc), u"Valor do desconto"_s);
    campo(p, T::tcDe2, u"I17a"_s, u"vOutro"_s, 0, 15, 0, cv(pr.vOutro), u"Outras Despesas Acessórias"_s);
    campo(p, T::tcStr, u"I17b"_s, u"indTot"_s, 1, 1, 1, indTotToStr(pr.IndTot), u"Indicador de soma no total da NFe"_s);
    if (pr.indBemMovelUsado == TIndicadorEx::tieSim)
        campo(p, T::tcStr, u"I17c"_s, u"indBemMovelUsado"_s, 1, 1, 1, IndicadorExToStr(pr.indBemMovelUsado),
              u"Indicador de fornecimento de bem móvel usado"_s);
    GerarDI(p, i);
    GerarDetExport(p, i);
    campo(p, T::tcStr, u"I30"_s, u"xPed"_s, 1, 15, 0, pr.xPed, u"Pedido"_s);
    campo(p, T::tcStr, u"I31"_s, u"nItemPed"_s, 1, 6, 0, digitsOf(pr.nItemPed),
          u"Item do Pedido de Compra da DI – adição"_s);
    campo(p, T::tcStr, u"I70"_s, u"nFCI"_s, 36, 36, 0, pr.nFCI, u"Número de Controle da FCI"_s);
    GerarRastro(p, i);

    // The specific-product groups form one choice in the layout.
    const int especificos = (pr.veicProd.chassi.trimmed().isEmpty() ? 0 : 1) + (pr.med.Count() > 0 ? 1 : 0) +
                            (pr.arma.Count() > 0 ? 1 : 0) + (pr.comb.cProdANP >= 1 ? 1 : 0) +
                            (pr.nRECOPI.trimmed().isEmpty() ? 0 : 1);
    if (especificos > 1)
        alerta(u"J01"_s, u"prod"_s, u"Grupo de produto específico"_s,
               u"Informe apenas um dos grupos veicProd, med, arma, comb ou nRECOPI"_s);
    p->AppendChild(GerarVeicProd(i));
    GerarMed(p, i);
    GerarArma(p, i);
    p->AppendChild(GerarComb(i));
    campo(p, T::tcStr, u"L109"_s, u"nRECOPI"_s, 20, 20, 0, pr.nRECOPI, u"Número do RECOPI"_s);
    if (!pr.nRECOPI.trimmed().isEmpty() && !ValidarRECOPI(pr.nRECOPI))
        alerta(u"L109"_s, u"nRECOPI"_s, u"Número do RECOPI"_s, kInvalido);
    return node;
}

void TNFeXmlWriter::GerarDI(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.DI.Count(); ++k) {
        const TDICollectionItem &di = pr.DI.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"DI"_s));
        campo(g, T::tcStr, u"I19"_s, u"nDI"_s, 1, 15, 1, di.nDi, u"Numero do Documento de Importação DI/DSI/DA"_s);
        campo(g, T::tcDat, u"I20"_s, u"dDI"_s, 10, 10, 1, di.dDi, u"Data de registro da DI/DSI/DA"_s);
        campo(g, T::tcStr, u"I21"_s, u"xLocDesemb"_s, 1, 60, 1, di.xLocDesemb, u"Local de Desembaraço"_s);
        campo(g, T::tcStr, u"I22"_s, u"UFDesemb"_s, 2, 2, 1, di.UFDesemb,
              u"Sigla da UF onde ocorreu o Desembaraço Aduaneiro"_s);
        if (!ValidarUF(di.UFDesemb))
            alerta(u"I22"_s, u"UFDesemb"_s, u"Sigla da UF onde ocorreu o Desembaraço Aduaneiro"_s, kInvalido);
        campo(g, T::tcDat, u"I23"_s, u"dDesemb"_s, 10, 10, 1, di.dDesemb, u"Data do Desembaraço Aduaneiro"_s);
        campo(g, T::tcStr, u"I23a"_s, u"tpViaTransp"_s, 2, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
              u"Via de Transporte Internacional"_s);
        campo(g, T::tcDe2, u"I23b"_s, u"vAFRMM"_s, 0, 15, di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0,
              cv(di.vAFRMM), u"Valor da AFRMM"_s);
        campo(g, T::tcStr, u"I23c"_s, u"tpIntermedio"_s, 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio),
              u"Forma de Importação"_s);
        g->AppendChild(GerarCNPJCPF(u"I23d"_s, u"I23d1"_s, di.CNPJ, false, true));
        campo(g, T::tcStr, u"I23e"_s, u"UFTerceiro"_s, 2, 2, 0, di.UFTerceiro, u"Sigla da UF"_s);
        if (!di.UFTerceiro.isEmpty() && !ValidarUF(di.UFTerceiro))
            alerta(u"I23e"_s, u"UFTerceiro"_s, u"Sigla da UF"_s, kInvalido);
        campo(g, T::tcStr, u"I24"_s, u"cExportador"_s, 1, 60, 1, di.cExportador, u"Código do exportador"_s);
        for (int a = 0; a < di.adi.Count(); ++a) {
            const TAdiCollectionItem &ad = di.adi.Items(a);
            Node *n = g->AppendChild(CriarElemento(u"adi"_s));
            campo(n, T::tcInt, u"I26"_s, u"nAdicao"_s, 1, 3, 0, ad.nAdicao, u"Numero da Adição"_s);
            campo(n, T::tcInt, u"I27"_s, u"nSeqAdic"_s, 1, 3, 1, ad.nSeqAdi,
                  u"Numero seqüencial do item dentro da adição"_s);
            campo(n, T::tcStr, u"I28"_s, u"cFabricante"_s, 1, 60, 1, ad.cFabricante, u"Fabricante"_s);
            campo(n, T::tcDe2, u"I29"_s, u"vDescDI"_s, 0, 15, 0, cv(ad.vDescDI),
                  u"Valor do desconto do item da DI – adição"_s);
            campo(n, T::tcStr, u"I29a"_s, u"nDraw"_s, 9, 20, 0, ad.nDraw, u"Número do Drawback"_s);
            if (!ad.nDraw.trimmed().isEmpty() && !ValidarDrawback(ad.nDraw))
                alerta(u"I29a"_s, u"nDraw"_s, u"Número do Drawback"_s, kInvalido);
        }
        limite(di.adi.Count(), 999, u"I25"_s, u"adi"_s, u"Numero do item"_s);
    }
    limite(pr.DI.Count(), 100, u"I18"_s, u"DI"_s, u"Numero do item"_s);
}

void TNFeXmlWriter::GerarDetExport(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.detExport.Count(); ++k) {
        const TdetExportCollectionItem &e = pr.detExport.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"detExport"_s));
        campo(g, T::tcStr, u"I51"_s, u"nDraw"_s, 9, 20, 0, e.nDraw, u"Número do Drawback"_s);
        if (!e.nDraw.trimmed().isEmpty() && !ValidarDrawback(e.nDraw))
            alerta(u"I51"_s, u"nDraw"_s, u"Número do Drawback"_s, kInvalido);
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            Node *ind = g->AppendChild(CriarElemento(u"exportInd"_s));
            campo(ind, T::tcStr, u"I53"_s, u"nRE"_s, 12, 12, 1, e.nRE, u"Número do Registro de Exportação"_s);
            if (!ValidarRegistroExportacao(e.nRE))
                alerta(u"I53"_s, u"nRE"_s, u"Número do Registro de Exportação"_s, kInvalido);
            campo(ind, T::tcEsp, u"I54"_s, u"chNFe"_s, 44, 44, 1, digitsOf(e.chNFe),
                  u"Chave de acesso das NF-e referenciadas"_s);
            if (!ValidarChave(e.chNFe))
                alerta(u"I54"_s, u"chNFe"_s, u"Chave de acesso das NF-e referenciadas"_s, kInvalido);
            campo(ind, T::tcDe4, u"I55"_s, u"qExport"_s, 0, 15, 1, cv(e.qExport), u"Qtde Exportada"_s);
        }
    }
    limite(pr.detExport.Count(), 500, u"I50"_s, u"detExport"_s, u"Numero do item"_s);
}

void TNFeXmlWriter::GerarRastro(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.rastro.Count(); ++k) {
        const TRastroCollectionItem &r = pr.rastro.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"rastro"_s));
        campo(g, T::tcStr, u"I81"_s, u"nLote"_s, 1, 20, 1, r.nLote, u"Número do Lote do medicamento"_s);
        campo(g, T::tcDe3, u"I82"_s, u"qLote"_s, 0, 11, 1, cv(r.qLote), u"Quantidade de produto no Lote do medicamento"_s);
        campo(g, T::tcDat, u"I83"_s, u"dFab"_s, 10, 10, 1, r.dFab, u"Data de fabricação"_s);
        campo(g, T::tcDat, u"I84"_s, u"dVal"_s, 10, 10, 1, r.dVal, u"Data de validade"_s);
        campo(g, T::tcStr, u"I85"_s, u"cAgreg"_s, 1, 20, 0, r.cAgreg, u"Código de Agregação"_s);
    }
    limite(pr.rastro.Count(), 500, u"I80"_s, u"rastro"_s, u"Numero do item"_s);
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarVeicProd(int i)
{
    const TveicProd &v = m_nfe.Det.Items(i).Prod.veicProd;
    if (v.chassi.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"veicProd"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"J02"_s, u"tpOp"_s, 1, 1, 1, tpOPToStr(v.tpOP), u"Tipo da operação"_s);
    campo(p, T::tcStr, u"J03"_s, u"chassi"_s, 17, 17, 1, v.chassi, u"Número do chassi"_s);
    campo(p, T::tcStr, u"J04"_s, u"cCor"_s, 1, 4, 1, v.cCor, u"Cor do Veículo"_s);
    campo(p, T::tcStr, u"J05"_s, u"xCor"_s, 1, 40, 1, v.xCor, u"Descrição da Cor"_s);
    campo(p, T::tcStr, u"J06"_s, u"pot"_s, 1, 4, 1, v.pot, u"Potência Motor"_s);
    campo(p, T::tcStr, u"J07"_s, u"cilin"_s, 4, 4, 1, v.Cilin, u"Cilindradas"_s);
    campo(p, T::tcStr, u"J08"_s, u"pesoL"_s, 0, 9, 1, v.pesoL, u"Peso Líquido (em kg)"_s);
    campo(p, T::tcStr, u"J09"_s, u"pesoB"_s, 0, 9, 1, v.pesoB, u"Peso Bruto (em kg)"_s);
    campo(p, T::tcStr, u"J10"_s, u"nSerie"_s, 0, 9, 1, v.nSerie, u"Número de série"_s);
    campo(p, T::tcStr, u"J11"_s, u"tpComb"_s, 1, 2, 1, v.tpComb, u"Tipo de combustível"_s);
    campo(p, T::tcStr, u"J12"_s, u"nMotor"_s, 0, 21, 1, v.nMotor, u"Número de Motor"_s);
    campo(p, T::tcStr, u"J13"_s, u"CMT"_s, 9, 9, 1, v.CMT, u"Capacidade Máxima de Tração"_s);
    campo(p, T::tcStr, u"J14"_s, u"dist"_s, 0, 4, 1, v.dist, u"Distância entre os eixos"_s);
    campo(p, T::tcInt, u"J16"_s, u"anoMod"_s, 0, 4, 1, v.anoMod, u"Ano do Modelo de Fabricação"_s);
    campo(p, T::tcInt, u"J17"_s, u"anoFab"_s, 0, 4, 1, v.anoFab, u"Ano de Fabricação"_s);
    campo(p, T::tcStr, u"J18"_s, u"tpPint"_s, 0, 1, 1, v.tpPint, u"Tipo de Pintura"_s);
    campo(p, T::tcInt, u"J19"_s, u"tpVeic"_s, 0, 2, 1, v.tpVeic, u"Tipo de Veículo"_s);
    campo(p, T::tcInt, u"J20"_s, u"espVeic"_s, 0, 1, 1, v.espVeic, u"Espécie de veículo"_s);
    campo(p, T::tcStr, u"J21"_s, u"VIN"_s, 0, 1, 1, v.VIN, u"Condição do VIN"_s);
    campo(p, T::tcStr, u"J22"_s, u"condVeic"_s, 0, 1, 1, condVeicToStr(v.condVeic), u"Condições do Veículo"_s);
    campo(p, T::tcStr, u"J23"_s, u"cMod"_s, 0, 6, 1, v.cMod, u"Modelo do Veículo"_s);
    campo(p, T::tcStr, u"J24"_s, u"cCorDENATRAN"_s, 0, 2, 1, v.cCorDENATRAN, u"Código da Cor DENATRAN"_s);
    campo(p, T::tcInt, u"J25"_s, u"lota"_s, 1, 3, 1, v.lota, u"Indicador de lotação"_s);
    campo(p, T::tcInt, u"J26"_s, u"tpRest"_s, 1, 1, 1, v.tpRest, u"Restrição"_s);
    return node;
}

void TNFeXmlWriter::GerarMed(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.med.Count(); ++k) {
        const TMedCollectionItem &m = pr.med.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"med"_s));
        campo(g, T::tcStr, u"K01a"_s, u"cProdANVISA"_s, 6, 13, 1, m.cProdANVISA, u"Código de Produto da ANVISA"_s);
        campo(g, T::tcStr, u"K01b"_s, u"xMotivoIsencao"_s, 1, 255, 0, m.xMotivoIsencao,
              u"Código de Produto da ANVISA"_s);
        campo(g, T::tcDe2, u"K06"_s, u"vPMC"_s, 0, 15, 1, cv(m.vPMC), u"Preço Máximo ao Consumidor"_s);
    }
    limite(pr.med.Count(), 1, u"K01"_s, u"med"_s, u"Numero do item"_s);
}

void TNFeXmlWriter::GerarArma(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.arma.Count(); ++k) {
        const TArmaCollectionItem &a = pr.arma.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"arma"_s));
        campo(g, T::tcStr, u"L02"_s, u"tpArma"_s, 1, 1, 1, tpArmaToStr(a.tpArma), u"Indicador do tipo de arma de fogo"_s);
        campo(g, T::tcStr, u"L03"_s, u"nSerie"_s, 1, 15, 1, a.nSerie, u"Número de série"_s);
        campo(g, T::tcStr, u"L04"_s, u"nCano"_s, 1, 15, 1, a.nCano, u"Numero de série do cano"_s);
        campo(g, T::tcStr, u"L05"_s, u"descr"_s, 1, 256, 1, a.descr, u"Descrição completa"_s);
    }
    limite(pr.arma.Count(), 500, u"L01"_s, u"arma"_s, u"Numero do item"_s);
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarComb(int i)
{
    const TComb &c = m_nfe.Det.Items(i).Prod.comb;
    if (c.cProdANP < 1)
        return nullptr;
    NodePtr node = CriarElemento(u"comb"_s);
    Node *p = node.get();
    campo(p, T::tcInt, u"L102"_s, u"cProdANP"_s, 9, 9, 1, c.cProdANP, u"Código do produto ANP"_s);
    campo(p, T::tcStr, u"LA03"_s, u"descANP"_s, 2, 95, 1, c.descANP, u"Descrição do produto conforme ANP"_s);
    if (c.cProdANP == 210203001) {
        const vx::Currency cem = vx::Currency::fromInt(100);
        auto glp = [&](const QString &id, const QString &tag, vx::Currency v, const QString &desc) {
            if (v == cem)
                campo(p, T::tcDe2, id, tag, 1, 7, 0, cv(v), desc);
            else
                campo(p, T::tcDe4, id, tag, 1, 7, 1, cv(v), desc);
        };
        glp(u"LA03a"_s, u"pGLP"_s, c.pGLP, u"Percentual do GLP derivado do petróleo no produto GLP"_s);
        glp(u"LA03b"_s, u"pGNn"_s, c.pGNn, u"Percentual de Gás Natural Nacional – GLGNn para o produto GLP"_s);
        glp(u"LA03c"_s, u"pGNi"_s, c.pGNi, u"Percentual de Gás Natural Importado – GLGNi para o produto GLP"_s);
        campo(p, T::tcDe2, u"LA03d"_s, u"vPart"_s, 1, 15, 0, cv(c.vPart), u"Valor de partida"_s);
    }
    if (!c.CODIF.trimmed().isEmpty())
        campo(p, T::tcEsp, u"L103"_s, u"CODIF"_s, 0, 21, 1, c.CODIF, u"Código de autorização / registro do CODIF"_s);
    if (!c.qTemp.isZero())
        campo(p, T::tcDe4, u"L104"_s, u"qTemp"_s, 1, 16, 1, cv(c.qTemp),
              u"Quantidade de combustível faturada à temperatura ambiente."_s);
    campo(p, T::tcStr, u"L120"_s, u"UFCons"_s, 2, 2, 1, c.UFcons, u"Sigla da UF de consumo"_s);
    if (!ValidarUF(c.UFcons))
        alerta(u"L120"_s, u"UFcons"_s, u"Sigla da UF de consumo"_s, kInvalido);
    if (anyPos(c.CIDE.qBCProd, c.CIDE.vAliqProd, c.CIDE.vCIDE)) {
        Node *g = p->AppendChild(CriarElemento(u"CIDE"_s));
        campo(g, T::tcDe4, u"L106"_s, u"qBCProd"_s, 1, 16, 1, cv(c.CIDE.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"L107"_s, u"vAliqProd"_s, 1, 15, 1, cv(c.CIDE.vAliqProd), u"Valor da alíquota (em reais)"_s);
        campo(g, T::tcDe2, u"L108"_s, u"vCIDE"_s, 1, 15, 1, cv(c.CIDE.vCIDE), u"Valor da CIDE"_s);
    }
    if (c.encerrante.nBico > 0) {
        Node *g = p->AppendChild(CriarElemento(u"encerrante"_s));
        campo(g, T::tcInt, u"LA12"_s, u"nBico"_s, 1, 3, 1, c.encerrante.nBico, u"Número de identificação do bico"_s);
        campo(g, T::tcInt, u"LA13"_s, u"nBomba"_s, 1, 3, 0, c.encerrante.nBomba, u"Número de identificação da bomba"_s);
        campo(g, T::tcInt, u"LA14"_s, u"nTanque"_s, 1, 3, 1, c.encerrante.nTanque,
              u"Número de identificação do tanque"_s);
        campo(g, T::tcDe3, u"LA15"_s, u"vEncIni"_s, 1, 15, 1, cv(c.encerrante.vEncIni),
              u"Valor do Encerrante no início do abastecimento"_s);
        campo(g, T::tcDe3, u"LA16"_s, u"vEncFin"_s, 1, 15, 1, cv(c.encerrante.vEncFin),
              u"Valor do Encerrante no final do abastecimento"_s);
    }
    campo(p, T::tcDe4, u"LA17"_s, u"pBio"_s, 1, 7, 0, cv(c.pBio), u"Percentual do índice de mistura do Biodiesel"_s);
    for (int k = 0; k < c.origComb.Count(); ++k) {
        const TorigCombCollectionItem &o = c.origComb.Items(k);
        Node *g = p->AppendChild(CriarElemento(u"origComb"_s));
        campo(g, T::tcStr, u"LA19"_s, u"indImport"_s, 1, 1, 1, indImportToStr(o.indImport));
        campo(g, T::tcInt, u"LA20"_s, u"cUFOrig"_s, 2, 2, 1, o.cUFOrig);
        campo(g, T::tcDe4, u"LA21"_s, u"pOrig"_s, 1, 7, 1, cv(o.pOrig));
    }
    limite(c.origComb.Count(), 30, u"LA18"_s, u"origComb"_s, {});
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarImposto(int i)
{
    const TDetCollectionItem &det = m_nfe.Det.Items(i);
    const TImposto &imp = det.Imposto;
    NodePtr node = CriarElemento(u"imposto"_s);
    Node *p = node.get();
    campo(p, T::tcDe2, u"M02"_s, u"vTotTrib"_s, 1, 15, 0, cv(imp.vTotTrib), u"Valor Aproximado Total de Tributos"_s);
    const TIde &ide = m_nfe.Ide;
    const bool classicos = (ide.finNFe != TpcnFinalidadeNFe::fnCredito && ide.finNFe != TpcnFinalidadeNFe::fnDebito) ||
                           ide.tpNFCredito == TtpNFCredito::tcRetorno;
    if (classicos) {
        const bool servico = imp.ISSQN.cSitTrib != TpcnISSQNcSitTrib::ISSQNcSitTribVazio || !imp.ISSQN.cListServ.isEmpty();
        if (servico) {
            p->AppendChild(GerarIPI(i));
            p->AppendChild(GerarISSQN(i));
        } else {
            p->AppendChild(GerarICMS(i));
            p->AppendChild(GerarIPI(i));
            p->AppendChild(GerarII(i));
        }
        p->AppendChild(GerarPIS(i));
        p->AppendChild(GerarPISST(i));
        p->AppendChild(GerarCOFINS(i));
        p->AppendChild(GerarCOFINSST(i));
        if (pos(imp.ICMSUFDest.pICMSInterPart))
            p->AppendChild(GerarICMSUFDest(i));
    }
    p->AppendChild(GerarIS(i));
    p->AppendChild(GerarIBSCBS(imp.IBSCBS));
    return node;
}

namespace {
QString sufixoICMS(TCSTIcms cst)
{
    using C = TCSTIcms;
    switch (cst) {
    case C::cst00: return u"00"_s;
    case C::cst10: return u"10"_s;
    case C::cstPart10:
    case C::cstPart90: return u"Part"_s;
    case C::cst20: return u"20"_s;
    case C::cst30: return u"30"_s;
    case C::cst40:
    case C::cst41:
    case C::cst50: return u"40"_s;
    case C::cst51: return u"51"_s;
    case C::cst60: return u"60"_s;
    case C::cst70: return u"70"_s;
    case C::cst80: return u"80"_s;
    case C::cst81: return u"81"_s;
    case C::cst90: return u"90"_s;
    case C::cstRep41:
    case C::cstRep60: return u"ST"_s;
    default: return {};
    }
}
} // namespace

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarICMS(int i)
{
    const TICMS &icms = m_nfe.Det.Items(i).Imposto.ICMS;
    NodePtr node = Document().CreateElement(u"ICMS"_s);
    using C = TCSTIcms;
    auto abre = [&](const QString &nome) {
        Node *g = node->AddChild(nome);
        campo(g, T::tcStr, u"N11"_s, u"orig"_s, 1, 1, 1, OrigemMercadoriaToStr(icms.orig), u"Origem da mercadoria"_s);
        campo(g, T::tcStr, u"N12"_s, u"CST"_s, 2, 2, 1, SituacaoTributariaICMSToStr(icms.CST), kDescCST);
        return g;
    };
    const auto desc = [](const char16_t *s) { return QString::fromUtf16(s); };
    switch (icms.CST) {
    case C::cst02: {
        Node *g = abre(u"ICMS02"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 1, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMono"_s, 1, 15, 1, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        return node;
    }
    case C::cst15: {
        Node *g = abre(u"ICMS15"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 1, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMono"_s, 1, 15, 1, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        campo(g, T::tcDe4, u"N15"_s, u"qBCMonoReten"_s, 1, 15, 1, cv(icms.qBCMonoReten),
              desc(u"Quantidade tributada sujeita a retenção"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMSReten"_s, 1, 5, 1, cv(icms.adRemICMSReten),
              desc(u"Alíquota ad rem do imposto com retenção "));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMonoReten"_s, 1, 15, 1, cv(icms.vICMSMonoReten),
              desc(u"Valor do ICMS com retenção"));
        if (!icms.qBCMono.isZero()) {
            campo(g, T::tcDe2, u"N15"_s, u"pRedAdRem"_s, 1, 5, 1, cv(icms.pRedAdRem),
                  desc(u"Percentual de redução do valor da alíquota adrem do ICMS"));
            campo(g, T::tcStr, u"N33b"_s, u"motRedAdRem"_s, 1, 1, 1, motRedAdRemToStr(icms.motRedAdRem),
                  desc(u"Motivo da redução do adrem"));
        }
        return node;
    }
    case C::cst53: {
        Node *g = abre(u"ICMS53"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMono"_s, 1, 15, 1, cv(icms.qBCMono), desc(u"Quantidade tributada"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMS"_s, 1, 5, 0, cv(icms.adRemICMS), desc(u"Alíquota ad rem do imposto"));
        campo(g, T::tcDe2, u"N15"_s, u"vICMSMonoOp"_s, 1, 15, 0, cv(icms.vICMSMonoOp), desc(u"Valor do ICMS da operação"));
        FormatoAliq4ou2 = icms.pDif == vx::Currency::fromInt(100) ? T::tcDe2 : T::tcDe4;
        campo(g, FormatoAliq4ou2, u"N15"_s, u"pDif"_s, 1, 5, 0, cv(icms.pDif), desc(u"Percentual do diferimento"));
        campo(g, T::tcDe2, u"N43"_s, u"vICMSMonoDif"_s, 1, 15, 0, cv(icms.vICMSMonoDif), desc(u"Valor do ICMS diferido"));
        campo(g, T::tcDe2, u"N39"_s, u"vICMSMono"_s, 1, 15, 0, cv(icms.vICMSMono), desc(u"Valor do ICMS próprio"));
        return node;
    }
    case C::cst61: {
        Node *g = abre(u"ICMS61"_s);
        campo(g, T::tcDe4, u"N15"_s, u"qBCMonoRet"_s, 1, 15, 1, cv(icms.qBCMonoRet),
              desc(u"Quantidade tributada retida anteriormente"));
        campo(g, T::tcDe4, u"N15"_s, u"adRemICMSRet"_s, 1, 5, 1, cv(icms.adRemICMSRet),
              desc(u"Alíquota ad rem do imposto retido anteriormente"));
        campo(g, T::tcDe2, u"N17"_s, u"vICMSMonoRet"_s, 1, 15, 1, cv(icms.vICMSMonoRet),
              desc(u"Valor do ICMS retido anteriormente"));
        return node;
    }
    default: break;
    }

    const TpcnCRT crt = m_nfe.Emit.CRT;
    if (crt == TpcnCRT::crtSimplesNacional || crt == TpcnCRT::crtMEI) {
        GerarICMSSN(node.get(), icms);
        return node;
    }
    const QString sufixo = sufixoICMS(icms.CST);
    if (sufixo.isEmpty()) {
        // "ICMS" inside "ICMS" is no group of the layout: the CST has none.
        alerta(u"N12"_s, u"CST"_s, kDescCST,
               icms.CST == C::cstVazio ? kNenhum
                                       : kInvalido + u" ["_s + SituacaoTributariaICMSToStr(icms.CST) + u']');
        abre(u"ICMS"_s);
        return node;
    }
    Node *g = abre(u"ICMS"_s + sufixo);
    GerarICMSNormal(g, icms);
    return node;
}

void TNFeXmlWriter::GerarICMSNormal(Node *g, const TICMS &x)
{
    using C = TCSTIcms;
    const auto d = [](const char16_t *s) { return QString::fromUtf16(s); };
    auto modBC = [&] {
        campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, 1, modBCToStr(x.modBC), d(u"Modalidade de determinação da BC do ICMS"));
    };
    auto vBC = [&](int occ = 1) {
        campo(g, T::tcDe2, u"N15"_s, u"vBC"_s, 1, 15, occ, cv(x.vBC), d(u"Valor da BC do ICMS"));
    };
    auto pICMS = [&](int occ = 1) { taxa(g, u"N16"_s, u"pICMS"_s, occ, cv(x.pICMS), d(u"Alíquota do imposto")); };
    auto vICMS = [&](int occ = 1) {
        campo(g, T::tcDe2, u"N17"_s, u"vICMS"_s, 1, 15, occ, cv(x.vICMS), d(u"Valor do ICMS"));
    };
    auto fcp = [&](const QString &i1, const QString &i2, const QString &i3, int occ = 1) {
        campo(g, T::tcDe2, i1, u"vBCFCP"_s, 1, 15, occ, cv(x.vBCFCP), d(u"Valor da Base de Cálculo do FCP"));
        taxa(g, i2, u"pFCP"_s, occ, cv(x.pFCP), d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        campo(g, T::tcDe2, i3, u"vFCP"_s, 1, 15, occ, cv(x.vFCP),
              d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    };
    auto st = [&](bool pMVAde2 = false) {
        campo(g, T::tcStr, u"N18"_s, u"modBCST"_s, 1, 1, 1, modBCSTToStr(x.modBCST),
              d(u"Modalidade de determinação da BC do ICMS ST"));
        if (pMVAde2)
            campo(g, T::tcDe2, u"N19"_s, u"pMVAST"_s, 1, 5, 0, cv(x.pMVAST),
                  d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        else
            taxa(g, u"N19"_s, u"pMVAST"_s, 0, cv(x.pMVAST), d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        taxa(g, u"N20"_s, u"pRedBCST"_s, 0, cv(x.pRedBCST), d(u"Percentual da Redução de BC do ICMS ST"));
        campo(g, T::tcDe2, u"N21"_s, u"vBCST"_s, 1, 15, 1, cv(x.vBCST), d(u"Valor da BC do ICMS ST"));
        taxa(g, u"N22"_s, u"pICMSST"_s, 1, cv(x.pICMSST), d(u"Alíquota do imposto do ICMS ST"));
        campo(g, T::tcDe2, u"N23"_s, u"vICMSST"_s, 1, 15, 1, cv(x.vICMSST), d(u"Valor do ICMS Substituição Tributaria"));
    };
    auto fcpst = [&](int occ = 1) {
        if (!anyPos(x.vBCFCPST, x.pFCPST, x.vFCPST))
            return;
        campo(g, T::tcDe2, u"N23a"_s, u"vBCFCPST"_s, 1, 15, occ, cv(x.vBCFCPST),
              d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
        taxa(g, u"N23b"_s, u"pFCPST"_s, occ, cv(x.pFCPST), d(u"Percentual do FCP retido por Substituição Tributária"));
        campo(g, T::tcDe2, u"N23d"_s, u"vFCPST"_s, 1, 15, occ, cv(x.vFCPST),
              d(u"Valor do FCP retido por Substituição Tributária"));
    };
    auto deson = [&](const QString &i1, const QString &i2, const QString &i3) {
        if (!pos(x.vICMSDeson))
            return;
        campo(g, T::tcDe2, i1, u"vICMSDeson"_s, 1, 15, 1, cv(x.vICMSDeson), d(u"Valor do ICMS Desoneração"));
        campo(g, T::tcStr, i2, u"motDesICMS"_s, 1, 2, 1, motDesICMSToStr(x.motDesICMS), d(u"Motivo da desoneração do ICMS"));
        campo(g, T::tcStr, i3, u"indDeduzDeson"_s, 1, 1, 0, IndicadorExToStr(x.indDeduzDeson));
    };
    auto desonST = [&] {
        if (!pos(x.vICMSSTDeson))
            return;
        campo(g, T::tcDe2, u"N33a"_s, u"vICMSSTDeson"_s, 1, 15, 1, cv(x.vICMSSTDeson), d(u"Valor do ICMS- ST desonerado"));
        campo(g, T::tcStr, u"N33b"_s, u"motDesICMSST"_s, 1, 2, 1, motDesICMSToStr(x.motDesICMSST),
              d(u"Motivo da desoneração do ICMS- ST"));
    };
    auto partilha = [&] {
        taxa(g, u"N25"_s, u"pBCOp"_s, 1, cv(x.pBCOp), d(u"Percentual da BC operação própria"));
        campo(g, T::tcStr, u"N24"_s, u"UFST"_s, 2, 2, 1, x.UFST, d(u"UF para qual é devido o ICMS ST"));
    };
    auto efetivo = [&](bool forcar) {
        if (!(anyPos(x.pRedBCEfet, x.vBCEfet, x.pICMSEfet, x.vICMSEfet) || forcar))
            return;
        taxa(g, u"N34"_s, u"pRedBCEfet"_s, 1, cv(x.pRedBCEfet), d(u"Percentual de redução da base de cálculo efetiva"));
        campo(g, T::tcDe2, u"N35"_s, u"vBCEfet"_s, 1, 15, 1, cv(x.vBCEfet), d(u"Valor da base de cálculo efetiva"));
        taxa(g, u"N36"_s, u"pICMSEfet"_s, 1, cv(x.pICMSEfet), d(u"Alíquota do ICMS efetiva"));
        campo(g, T::tcDe2, u"N37"_s, u"vICMSEfet"_s, 1, 15, 1, cv(x.vICMSEfet), d(u"Valor do ICMS efetivo"));
    };

    switch (x.CST) {
    case C::cst00:
        modBC();
        vBC();
        pICMS();
        vICMS();
        if (anyPos(x.pFCP, x.vFCP)) {
            taxa(g, u"N17b"_s, u"pFCP"_s, 1, cv(x.pFCP), d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N17c"_s, u"vFCP"_s, 1, 15, 1, cv(x.vFCP),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        break;
    case C::cst10:
    case C::cstPart10: {
        const bool part = !x.UFST.isEmpty() || !x.pBCOp.isZero() || x.CST == C::cstPart10;
        modBC();
        vBC();
        if (part)
            campo(g, T::tcDe2, u"N14"_s, u"pRedBC"_s, 1, 5, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        pICMS();
        vICMS();
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        st();
        fcpst();
        if (part)
            partilha();
        desonST();
        break;
    }
    case C::cst20:
        modBC();
        taxa(g, u"N14"_s, u"pRedBC"_s, 1, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        vBC();
        pICMS();
        vICMS();
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        break;
    case C::cst30:
        st();
        fcpst();
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        break;
    case C::cst40:
    case C::cst41:
    case C::cst50:
        deson(u"N13a"_s, u"N13b"_s, u"N13c"_s);
        break;
    case C::cst51: {
        const int o = (m_nfe.Ide.cUF == 33 || m_nfe.Ide.cUF == 41) ? 1 : 0;
        if (x.modBC != TpcnDeterminacaoBaseIcms::dbiNenhum)
            campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, o, modBCToStr(x.modBC),
                  d(u"Modalidade de determinação da BC do ICMS"));
        taxa(g, u"N14"_s, u"pRedBC"_s, o, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        campo(g, T::tcStr, u"N14a"_s, u"cBenefRBC"_s, 8, 10, 0, x.cBenefRBC,
              d(u"Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
        vBC(o);
        pICMS(o);
        campo(g, T::tcDe2, u"N16a"_s, u"vICMSOp"_s, 1, 15, o, cv(x.vICMSOp), d(u"Valor do ICMS"));
        taxa(g, u"N16b"_s, u"pDif"_s, o, cv(x.pDif), d(u"Percentual do diferimento"));
        campo(g, T::tcDe2, u"N16c"_s, u"vICMSDif"_s, 1, 15, o, cv(x.vICMSDif), d(u"Valor do ICMS"));
        vICMS(o);
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s);
        if (anyPos(x.pFCPDif, x.vFCPDif, x.vFCPEfet)) {
            taxa(g, u"N17d"_s, u"pFCPDif"_s, 1, cv(x.pFCPDif),
                 d(u"Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N17e"_s, u"vFCPDif"_s, 1, 15, 1, cv(x.vFCPDif),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"));
            campo(g, T::tcDe2, u"N17f"_s, u"vFCPEfet"_s, 1, 15, 0, cv(x.vFCPEfet),
                  d(u"Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        break;
    }
    case C::cst60: {
        const bool f938 = DeveForcarTagRejeicao938();
        if (anyPos(x.vBCSTRet, x.pST, x.vICMSSubstituto, x.vICMSSTRet) || f938) {
            campo(g, T::tcDe2, u"N26"_s, u"vBCSTRet"_s, 1, 15, 1, cv(x.vBCSTRet), d(u"Valor da BC do ICMS ST Retido"));
            taxa(g, u"N26.1"_s, u"pST"_s, 1, cv(x.pST), d(u"Alíquota suportada pelo Consumidor Final"));
            campo(g, T::tcDe2, u"N26b"_s, u"vICMSSubstituto"_s, 1, 15, f938 ? 1 : 0, cv(x.vICMSSubstituto),
                  d(u"Valor do ICMS Substituto"));
            campo(g, T::tcDe2, u"N27"_s, u"vICMSSTRet"_s, 1, 15, 1, cv(x.vICMSSTRet),
                  d(u"Valor do ICMS Substituição Tributaria Retido"));
        }
        if (anyPos(x.vBCFCPSTRet, x.pFCPSTRet, x.vFCPSTRet)) {
            campo(g, T::tcDe2, u"N23a"_s, u"vBCFCPSTRet"_s, 1, 15, 1, cv(x.vBCFCPSTRet),
                  d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
            taxa(g, u"N27b"_s, u"pFCPSTRet"_s, 1, cv(x.pFCPSTRet),
                 d(u"Percentual do FCP retido anteriormente por Substituição Tributária"));
            campo(g, T::tcDe2, u"N27d"_s, u"vFCPSTRet"_s, 1, 15, 1, cv(x.vFCPSTRet),
                  d(u"Valor do FCP retido por Substituição Tributária"));
        }
        efetivo(DeveForcarTagRejeicao906());
        break;
    }
    case C::cst70:
        modBC();
        taxa(g, u"N14"_s, u"pRedBC"_s, 1, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
        vBC();
        pICMS();
        vICMS();
        if (anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N23a"_s, u"N23b"_s, u"N23d"_s);
        st();
        fcpst();
        deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        desonST();
        break;
    case C::cst90:
    case C::cstPart90: {
        const bool c90 = x.CST == C::cst90;
        // The partition group always carries its own operation and its ST:
        // leaving them out for zero values gives a document the schema refuses.
        if (anyPos(x.vBC, x.vICMS) || !c90) {
            modBC();
            vBC();
            taxa(g, u"N14"_s, u"pRedBC"_s, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
            pICMS();
            vICMS();
        }
        if (c90 && anyPos(x.vBCFCP, x.pFCP, x.vFCP))
            fcp(u"N17a"_s, u"N17b"_s, u"N17c"_s, 0);
        if (anyPos(x.vBCST, x.vICMSST, x.pICMSST) || !c90)
            st(true);
        if (c90)
            fcpst(0);
        if (c90)
            deson(u"N27a"_s, u"N28"_s, u"N28b"_s);
        if (!x.UFST.isEmpty() || !x.pBCOp.isZero() || !c90)
            partilha();
        if (c90)
            desonST();
        break;
    }
    case C::cstRep41:
    case C::cstRep60: {
        const bool f938 = DeveForcarTagRejeicao938();
        campo(g, T::tcDe2, u"N26"_s, u"vBCSTRet"_s, 1, 15, 1, cv(x.vBCSTRet), d(u"BC do ICMS ST retido"));
        taxa(g, u"N26a"_s, u"pST"_s, f938 ? 1 : 0, cv(x.pST), d(u"Alíquota suportada pelo Consumidor Final"));
        campo(g, T::tcDe2, u"N26b"_s, u"vICMSSubstituto"_s, 1, 15, f938 ? 1 : 0, cv(x.vICMSSubstituto),
              d(u"Valor do ICMS Substituto"));
        campo(g, T::tcDe2, u"N27"_s, u"vICMSSTRet"_s, 1, 15, 1, cv(x.vICMSSTRet),
              d(u"Valor do ICMS Substituição Tributaria Retido"));
        if (anyPos(x.vBCFCPSTRet, x.pFCPSTRet, x.vFCPSTRet)) {
            campo(g, T::tcDe2, u"N27a"_s, u"vBCFCPSTRet"_s, 1, 15, 0, cv(x.vBCFCPSTRet), d(u"Valor da Base de Cálculo do FCP"));
            taxa(g, u"N27b"_s, u"pFCPSTRet"_s, 0, cv(x.pFCPSTRet),
                 d(u"Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
            campo(g, T::tcDe2, u"N27c"_s, u"vFCPSTRet"_s, 1, 15, 0, cv(x.vFCPSTRet),
                  d(u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        }
        campo(g, T::tcDe2, u"N31"_s, u"vBCSTDest"_s, 1, 15, 1, cv(x.vBCSTDest), d(u"BC do ICMS ST da UF de destino"));
        campo(g, T::tcDe2, u"N32"_s, u"vICMSSTDest"_s, 1, 15, 1, cv(x.vICMSSTDest),
              d(u"Valor do ICMS Substituição Tributaria da UF de Destino"));
        efetivo(DeveForcarTagRejeicao906());
        break;
    }
    default: break;
    }
}

void TNFeXmlWriter::GerarICMSSN(Node *icmsNode, const TICMS &x)
{
    using S = TCSOSNIcms;
    const auto d = [](const char16_t *s) { return QString::fromUtf16(s); };
    const bool origOpcional = x.CSOSN == S::csosn102 || x.CSOSN == S::csosn103 || x.CSOSN == S::csosn300 ||
                              x.CSOSN == S::csosn400 || x.CSOSN == S::csosn900;
    if (x.CSOSN == S::csosnVazio)
        alerta(u"N12a"_s, u"CSOSN"_s, d(u"Código de Situação da Operação – Simples Nacional"), kNenhum);
    Node *g = icmsNode->AddChild(u"ICMSSN"_s + GrupoICMSSNToStr(x.CSOSN));
    campo(g, T::tcStr, u"N11"_s, u"orig"_s, 1, 1, origOpcional ? 0 : 1, OrigemMercadoriaToStr(x.orig),
          d(u"Origem da mercadoria"));
    campo(g, T::tcStr, u"N12a"_s, u"CSOSN"_s, 3, 3, 1, SituacaoSimplesNacionalToStr(x.CSOSN),
          d(u"Código de Situação da Operação – Simples Nacional"));
    auto credito = [&] {
        taxa(g, u"N29"_s, u"pCredSN"_s, 1, cv(x.pCredSN), d(u"Alíquota aplicável de cálculo do crédito (Simples Nacional)."));
        campo(g, T::tcDe2, u"N30"_s, u"vCredICMSSN"_s, 1, 15, 1, cv(x.vCredICMSSN),
              d(u"Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"));
    };
    auto st = [&] {
        campo(g, T::tcStr, u"N18"_s, u"modBCST"_s, 1, 1, 1, modBCSTToStr(x.modBCST),
              d(u"Modalidade de determinação da BC do ICMS ST"));
        taxa(g, u"N19"_s, u"pMVAST"_s, 0, cv(x.pMVAST), d(u"Percentual da margem de valor Adicionado do ICMS ST"));
        taxa(g, u"N20"_s, u"pRedBCST"_s, 0, cv(x.pRedBCST), d(u"Percentual da Redução de BC do ICMS ST"));
        campo(g, T::tcDe2, u"N21"_s, u"vBCST"_s, 1, 15, 1, cv(x.vBCST), d(u"Valor da BC do ICMS ST"));
        taxa(g, u"N22"_s, u"pICMSST"_s, 1, cv(x.pICMSST), d(u"Alíquota do imposto do ICMS ST"));
        campo(g, T::tcDe2, u"N23"_s, u"vICMSST"_s, 1, 15, 1, cv(x.vICMSST), d(u"Valor do ICMS Substituição Tributaria"));
        if (anyPos(x.vBCFCPST, x.pFCPST, x.vFCPST)) {
            campo(g, T::tcDe2, u"N23a"_s, u"vBCFCPST"_s, 1, 15, 1, cv(x.vBCFCPST),
                  d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
            taxa(g, u"N23b"_s, u"pFCPST"_s, 1, cv(x.pFCPST), d(u"Percentual do FCP retido por Substituição Tributária"));
            campo(g, T::tcDe2, u"N23d"_s, u"vFCPST"_s, 1, 15, 1, cv(x.vFCPST),
                  d(u"Valor do FCP retido por Substituição Tributária"));
        }
    };
    switch (x.CSOSN) {
    case S::csosn101: credito(); break;
    case S::csosn201:
        st();
        credito();
        break;
    case S::csosn202:
    case S::csosn203: st(); break;
    case S::csosn500: {
        const bool f938 = DeveForcarTagRejeicao938();
        if (anyPos(x.vBCSTRet, x.pST, x.vICMSSubstituto, x.vICMSSTRet) || f938) {
            campo(g, T::tcDe2, u"N26"_s, u"vBCSTRet"_s, 1, 15, 1, cv(x.vBCSTRet), d(u"Valor da BC do ICMS ST Retido"));
            taxa(g, u"N26.1"_s, u"pST"_s, 1, cv(x.pST), d(u"Alíquota suportada pelo Consumidor Final"));
            campo(g, T::tcDe2, u"N26b"_s, u"vICMSSubstituto"_s, 1, 15, f938 ? 1 : 0, cv(x.vICMSSubstituto),
                  d(u"Valor do ICMS Substituto"));
            campo(g, T::tcDe2, u"N27"_s, u"vICMSSTRet"_s, 1, 15, 1, cv(x.vICMSSTRet),
                  d(u"Valor do ICMS Substituição Tributaria Retido"));
        }
        if (anyPos(x.vBCFCPSTRet, x.pFCPSTRet, x.vFCPSTRet)) {
            campo(g, T::tcDe2, u"N27a"_s, u"vBCFCPSTRet"_s, 1, 15, 1, cv(x.vBCFCPSTRet),
                  d(u"Valor da Base de Cálculo do FCP por Substituição Tributária"));
            taxa(g, u"N27b"_s, u"pFCPSTRet"_s, 1, cv(x.pFCPSTRet),
                 d(u"Percentual do FCP retido anteriormente por Substituição Tributária"));
            campo(g, T::tcDe2, u"N27d"_s, u"vFCPSTRet"_s, 1, 15, 1, cv(x.vFCPSTRet),
                  d(u"Valor do FCP retido por Substituição Tributária"));
        }
        if (anyPos(x.pRedBCEfet, x.vBCEfet, x.pICMSEfet, x.vICMSEfet) || DeveForcarTagRejeicao906()) {
            taxa(g, u"N34"_s, u"pRedBCEfet"_s, 1, cv(x.pRedBCEfet), d(u"Percentual de redução da base de cálculo efetiva"));
            campo(g, T::tcDe2, u"N35"_s, u"vBCEfet"_s, 1, 15, 1, cv(x.vBCEfet), d(u"Valor da base de cálculo efetiva"));
            taxa(g, u"N36"_s, u"pICMSEfet"_s, 1, cv(x.pICMSEfet), d(u"Alíquota do ICMS efetiva"));
            campo(g, T::tcDe2, u"N37"_s, u"vICMSEfet"_s, 1, 15, 1, cv(x.vICMSEfet), d(u"Valor do ICMS efetivo"));
        }
        break;
    }
    case S::csosn900:
        if (anyPos(x.vBC, x.vICMS)) {
            campo(g, T::tcStr, u"N13"_s, u"modBC"_s, 1, 1, 1, modBCToStr(x.modBC),
                  d(u"Modalidade de determinação da BC do ICMS"));
            campo(g, T::tcDe2, u"N15"_s, u"vBC"_s, 1, 15, 1, cv(x.vBC), d(u"Valor da BC do ICMS"));
            taxa(g, u"N14"_s, u"pRedBC"_s, 0, cv(x.pRedBC), d(u"Percentual da Redução de BC"));
            taxa(g, u"N16"_s, u"pICMS"_s, 1, cv(x.pICMS), d(u"Alíquota do imposto"));
            campo(g, T::tcDe2, u"N17"_s, u"vICMS"_s, 1, 15, 1, cv(x.vICMS), d(u"Valor do ICMS"));
        }
        if (anyPos(x.vBCST, x.vICMSST))
            st();
        if (pos(x.pCredSN))
            credito();
        break;
    default: break;
    }
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIPI(int i)
{
    if (m_nfe.Ide.modelo != 55)
        return nullptr;
    TIPI &ipi = m_nfe.Det.Items(i).Imposto.IPI;
    using I = TpcnCstIpi;
    const bool tributado = ipi.CST == I::ipi00 || ipi.CST == I::ipi49 || ipi.CST == I::ipi50 || ipi.CST == I::ipi99;
    if (!tributado && !m_opcoes->GerarTagIPIparaNaoTributado)
        return nullptr;
    if (ipi.cEnq.isEmpty() && ipi.CST == I::ipi00 && ipi.vBC.isZero() && ipi.qUnid.isZero() && ipi.vUnid.isZero() &&
        ipi.pIPI.isZero() && ipi.vIPI.isZero())
        return nullptr;
    NodePtr node = CriarElemento(u"IPI"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"O03"_s, u"CNPJProd"_s, 14, 14, 0, ipi.CNPJProd,
          u"CNPJ do produtor da mercadoria, quando diferente do emitente"_s);
    campo(p, T::tcStr, u"O04"_s, u"cSelo"_s, 1, 60, 0, ipi.cSelo, u"Código do selo"_s);
    campo(p, T::tcInt, u"O05"_s, u"qSelo"_s, 1, 12, 0, ipi.qSelo, u"Quantidade de selo de controle"_s);
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = u"999"_s;
    campo(p, T::tcStr, u"O06"_s, u"cEnq"_s, 3, 3, 1, ipi.cEnq, u"Código de Enquadramento Legal do IPI"_s);
    if (!tributado) {
        Node *g = p->AppendChild(CriarElemento(u"IPINT"_s));
        campo(g, T::tcStr, u"O09"_s, u"CST"_s, 2, 2, 1, CSTIPIToStr(ipi.CST), kDescCST);
        return node;
    }
    const bool porAliquota = pos(ipi.pIPI + ipi.vBC);
    const bool porUnidade = pos(ipi.vUnid + ipi.qUnid);
    if (porAliquota && porUnidade)
        alerta(u"O07"_s, u"IPITrib"_s, u"IPI Tributável"_s,
               u"As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"_s);
    Node *g = p->AppendChild(CriarElemento(u"IPITrib"_s));
    campo(g, T::tcStr, u"O09"_s, u"CST"_s, 2, 2, 1, CSTIPIToStr(ipi.CST), kDescCST);
    if (!porUnidade) {
        campo(g, T::tcDe2, u"O10"_s, u"vBC"_s, 1, 15, 1, cv(ipi.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, u"O13"_s, u"pIPI"_s, 1, cv(ipi.pIPI), u"Alíquota do IPI"_s);
    } else {
        campo(g, T::tcDe4, u"O11"_s, u"qUnid"_s, 1, 16, 1, cv(ipi.qUnid),
              u"Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)"_s);
        campo(g, T::tcDe4, u"O12"_s, u"vUnid"_s, 1, 15, 1, cv(ipi.vUnid), u"Valor por Unidade Tributável"_s);
    }
    campo(g, T::tcDe2, u"O14"_s, u"vIPI"_s, 1, 15, 1, cv(ipi.vIPI), u"Valor do Imposto sobre Produtos Industrializados"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarII(int i)
{
    const TDetCollectionItem &det = m_nfe.Det.Items(i);
    const TII &ii = det.Imposto.II;
    if (!anyPos(ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF) && !det.Prod.CFOP.startsWith(u'3'))
        return nullptr;
    NodePtr node = CriarElemento(u"II"_s);
    campo(node.get(), T::tcDe2, u"P02"_s, u"vBC"_s, 1, 15, 1, cv(ii.vBc), u"Valor da BC do ICMS"_s);
    campo(node.get(), T::tcDe2, u"P03"_s, u"vDespAdu"_s, 1, 15, 1, cv(ii.vDespAdu), u"Valor das despesas aduaneiras"_s);
    campo(node.get(), T::tcDe2, u"P04"_s, u"vII"_s, 1, 15, 1, cv(ii.vII), u"Valor do Imposto de Importação"_s);
    campo(node.get(), T::tcDe2, u"P04"_s, u"vIOF"_s, 1, 15, 1, cv(ii.vIOF),
          u"Valor do Imposto sobre operações Financeiras"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPIS(int i)
{
    const TPIS &pis = m_nfe.Det.Items(i).Imposto.PIS;
    using P = TCSTPis;
    const bool naoTributado = pis.CST >= P::pis04 && pis.CST <= P::pis09;
    const bool outras = pis.CST >= P::pis49;
    if (m_nfe.Ide.modelo != 55 && pis.vBC.isZero() && pis.pPIS.isZero() && pis.vPIS.isZero() &&
        pis.qBCProd.isZero() && pis.vAliqProd.isZero() && !naoTributado && pis.CST != P::pis49 && pis.CST != P::pis99)
        return nullptr;
    NodePtr node = CriarElemento(u"PIS"_s);
    auto cst = [&](Node *g) { campo(g, T::tcStr, u"Q06"_s, u"CST"_s, 2, 2, 1, SituacaoTributariaPISToStr(pis.CST), kDescCST); };
    auto aliq = [&](Node *g) {
        campo(g, T::tcDe2, u"Q07"_s, u"vBC"_s, 1, 15, 1, cv(pis.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, u"Q08"_s, u"pPIS"_s, 1, cv(pis.pPIS), u"Alíquota do PIS (em percentual)"_s);
    };
    auto qtde = [&](Node *g) {
        campo(g, T::tcDe4, u"Q10"_s, u"qBCProd"_s, 1, 16, 1, cv(pis.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"Q11"_s, u"vAliqProd"_s, 1, 15, 1, cv(pis.vAliqProd), u"Valor da alíquota (em reais)"_s);
    };
    auto valor = [&](Node *g) { campo(g, T::tcDe2, u"Q09"_s, u"vPIS"_s, 1, 15, 1, cv(pis.vPIS), u"Valor do PIS"_s); };
    if (pis.CST == P::pis01 || pis.CST == P::pis02) {
        Node *g = node->AppendChild(CriarElemento(u"PISAliq"_s));
        cst(g);
        aliq(g);
        valor(g);
    } else if (pis.CST == P::pis03) {
        Node *g = node->AppendChild(CriarElemento(u"PISQtde"_s));
        cst(g);
        qtde(g);
        valor(g);
    } else if (naoTributado) {
        cst(node->AppendChild(CriarElemento(u"PISNT"_s)));
    } else if (outras) {
        const bool porAliquota = pos(pis.pPIS + pis.vBC);
        const bool porQtde = pos(pis.vAliqProd + pis.qBCProd);
        if (porAliquota && porQtde)
            alerta(u"Q05"_s, u"PISOutr"_s, u"Grupo PIS outras operações"_s,
                   u"As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"_s);
        Node *g = node->AppendChild(CriarElemento(u"PISOutr"_s));
        cst(g);
        if (porQtde)
            qtde(g);
        else
            aliq(g);
        valor(g);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPISST(int i)
{
    const TPISST &st = m_nfe.Det.Items(i).Imposto.PISST;
    if (!anyPos(st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS))
        return nullptr;
    const bool porAliquota = pos(st.pPis + st.vBc);
    const bool porQtde = pos(st.vAliqProd + st.qBCProd);
    if (porAliquota && porQtde)
        alerta(u"R01"_s, u"PISST"_s, u"Grupo PIS outras operações"_s,
               u"As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"_s);
    if (!porAliquota && !porQtde)
        return nullptr;
    NodePtr node = CriarElemento(u"PISST"_s);
    Node *g = node.get();
    if (porQtde) {
        campo(g, T::tcDe4, u"R04"_s, u"qBCProd"_s, 1, 16, 1, cv(st.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"R05"_s, u"vAliqProd"_s, 1, 15, 1, cv(st.vAliqProd), u"Valor da alíquota (em reais)"_s);
    } else {
        campo(g, T::tcDe2, u"R02"_s, u"vBC"_s, 1, 15, 1, cv(st.vBc), u"Valor da BC do ICMS"_s);
        taxa(g, u"R03"_s, u"pPIS"_s, 1, cv(st.pPis), u"Alíquota do PIS (em percentual)"_s);
    }
    campo(g, T::tcDe2, u"R06"_s, u"vPIS"_s, 1, 15, 1, cv(st.vPIS), u"Valor do PIS"_s);
    if (st.indSomaPISST != TIndSomaPISST::ispNenhum)
        campo(g, T::tcStr, u"R07"_s, u"indSomaPISST"_s, 1, 1, 1, indSomaPISSTToStr(st.indSomaPISST),
              u"Indica se o valor do PIS ST compõe o valor total da NF-e"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCOFINS(int i)
{
    const TCOFINS &c = m_nfe.Det.Items(i).Imposto.COFINS;
    using K = TCSTCofins;
    const bool naoTributado = c.CST >= K::cof04 && c.CST <= K::cof09;
    const bool outras = c.CST >= K::cof49;
    if (m_nfe.Ide.modelo != 55 && c.vBC.isZero() && c.pCOFINS.isZero() && c.vCOFINS.isZero() && c.qBCProd.isZero() &&
        c.vAliqProd.isZero() && !naoTributado && c.CST != K::cof49 && c.CST != K::cof99)
        return nullptr;
    NodePtr node = CriarElemento(u"COFINS"_s);
    auto cst = [&](Node *g) {
        campo(g, T::tcStr, u"S06"_s, u"CST"_s, 2, 2, 1, SituacaoTributariaCOFINSToStr(c.CST), kDescCST);
    };
    auto aliq = [&](Node *g) {
        campo(g, T::tcDe2, u"S07"_s, u"vBC"_s, 1, 15, 1, cv(c.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, u"S08"_s, u"pCOFINS"_s, 1, cv(c.pCOFINS), u"Alíquota da COFINS (em percentual)"_s);
    };
    auto qtde = [&](Node *g) {
        campo(g, T::tcDe4, u"S09"_s, u"qBCProd"_s, 1, 16, 1, cv(c.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"S10"_s, u"vAliqProd"_s, 1, 15, 1, cv(c.vAliqProd), u"Valor da alíquota (em reais)"_s);
    };
    auto valor = [&](Node *g) {
        campo(g, T::tcDe2, u"S11"_s, u"vCOFINS"_s, 1, 15, 1, cv(c.vCOFINS), u"Valor do COFINS"_s);
    };
    if (c.CST == K::cof01 || c.CST == K::cof02) {
        Node *g = node->AppendChild(CriarElemento(u"COFINSAliq"_s));
        cst(g);
        aliq(g);
        valor(g);
    } else if (c.CST == K::cof03) {
        Node *g = node->AppendChild(CriarElemento(u"COFINSQtde"_s));
        cst(g);
        qtde(g);
        valor(g);
    } else if (naoTributado) {
        cst(node->AppendChild(CriarElemento(u"COFINSNT"_s)));
    } else if (outras) {
        const bool porAliquota = pos(c.pCOFINS + c.vBC);
        const bool porQtde = pos(c.vAliqProd + c.qBCProd);
        if (porAliquota && porQtde)
            alerta(u"S05"_s, u"COFINSOutr"_s, u"Grupo PIS outras operações"_s,
                   u"As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"_s);
        Node *g = node->AppendChild(CriarElemento(u"COFINSOutr"_s));
        cst(g);
        if (porQtde)
            qtde(g);
        else
            aliq(g);
        valor(g);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCOFINSST(int i)
{
    const TCOFINSST &st = m_nfe.Det.Items(i).Imposto.COFINSST;
    if (!anyPos(st.vBC, st.pCOFINS, st.qBCProd, st.vAliqProd, st.vCOFINS))
        return nullptr;
    const bool porAliquota = pos(st.pCOFINS + st.vBC);
    const bool porQtde = pos(st.vAliqProd + st.qBCProd);
    if (porAliquota && porQtde)
        alerta(u"T01"_s, u"COFINSST"_s, u"Grupo de COFINS Substituição Tributária"_s,
               u"As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"_s);
    if (!porAliquota && !porQtde)
        return nullptr;
    NodePtr node = CriarElemento(u"COFINSST"_s);
    Node *g = node.get();
    if (porQtde) {
        campo(g, T::tcDe4, u"T04"_s, u"qBCProd"_s, 1, 16, 1, cv(st.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"T05"_s, u"vAliqProd"_s, 1, 15, 1, cv(st.vAliqProd), u"Valor da alíquota (em reais)"_s);
    } else {
        campo(g, T::tcDe2, u"T02"_s, u"vBC"_s, 1, 15, 1, cv(st.vBC), u"Valor da BC do ICMS"_s);
        taxa(g, u"T03"_s, u"pCOFINS"_s, 1, cv(st.pCOFINS), u"Alíquota da COFINS (em percentual)"_s);
    }
    campo(g, T::tcDe2, u"T06"_s, u"vCOFINS"_s, 1, 15, 1, cv(st.vCOFINS), u"Valor do COFINS"_s);
    if (st.indSomaCOFINSST != TIndSomaCOFINSST::iscNenhum)
        campo(g, T::tcStr, u"T07"_s, u"indSomaCOFINSST"_s, 1, 1, 1, indSomaCOFINSSTToStr(st.indSomaCOFINSST),
              u"Indica se o valor da COFINS ST compõe o valor total da NF-e"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarISSQN(int i)
{
    const TISSQN &s = m_nfe.Det.Items(i).Imposto.ISSQN;
    if (!anyPos(s.vBC, s.vAliq, s.vISSQN) && s.cMunFG <= 0 && s.cListServ.isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"ISSQN"_s);
    Node *g = node.get();
    campo(g, T::tcDe2, u"U02"_s, u"vBC"_s, 1, 15, 1, cv(s.vBC), u"Valor da Base de Cálculo do ISSQN"_s);
    taxa(g, u"U03"_s, u"vAliq"_s, 1, cv(s.vAliq), u"Alíquota"_s);
    campo(g, T::tcDe2, u"U04"_s, u"vISSQN"_s, 1, 15, 1, cv(s.vISSQN),
          u"Valor do Imposto sobre Serviço de Qualquer Natureza"_s);
    campo(g, T::tcInt, u"U05"_s, u"cMunFG"_s, 7, 7, 1, s.cMunFG, u"Código do Município FG"_s);
    if (!ValidarMunicipio(s.cMunFG))
        alerta(u"U05"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido);
    campo(g, T::tcStr, u"U06"_s, u"cListServ"_s, 5, 5, 1, s.cListServ, u"Lista Prestação de Serviços"_s);
    if (m_opcoes->ValidarListaServicos && !s.cListServ.isEmpty()) {
        bool ok = false;
        const int codigo = (s.cListServ.left(2) + s.cListServ.mid(3, 2)).toInt(&ok);
        if (!ValidarCodigoListaServico(ok ? codigo : 0))
            alerta(u"U06"_s, u"cListServ"_s, u"Lista Prestação de Serviços"_s, kInvalido);
    }
    campo(g, T::tcDe2, u"U07"_s, u"vDeducao"_s, 1, 15, 0, cv(s.vDeducao), u"Valor da Dedução"_s);
    campo(g, T::tcDe2, u"U08"_s, u"vOutro"_s, 1, 15, 0, cv(s.vOutro), u"Valor Outras Deduções"_s);
    campo(g, T::tcDe2, u"U09"_s, u"vDescIncond"_s, 1, 15, 0, cv(s.vDescIncond), u"Valor Desconto Incondicionado"_s);
    campo(g, T::tcDe2, u"U10"_s, u"vDescCond"_s, 1, 15, 0, cv(s.vDescCond), u"Valor Desconto Condicionado"_s);
    campo(g, T::tcDe2, u"U12"_s, u"vISSRet"_s, 1, 15, 0, cv(s.vISSRet), u"Valor Retenção ISS"_s);
    campo(g, T::tcStr, u"U13"_s, u"indISS"_s, 1, 1, 1, indISSToStr(s.indISS), u"Indicador da Exigibilidade do ISS"_s);
    campo(g, T::tcStr, u"U14"_s, u"cServico"_s, 1, 20, 0, s.cServico, u"Código do Serviço"_s);
    campo(g, T::tcInt, u"U15"_s, u"cMun"_s, 1, 7, 0, s.cMun, u"Código IBGE do município"_s);
    campo(g, T::tcInt, u"U16"_s, u"cPais"_s, 1, 4, 0, s.cPais, u"Código do País"_s);
    campo(g, T::tcStr, u"U17"_s, u"nProcesso"_s, 1, 30, 0, s.nProcesso, u"Número do Processo"_s);
    campo(g, T::tcStr, u"U18"_s, u"indIncentivo"_s, 1, 1, 1, IndicadorIncentivoToStr(s.indIncentivo),
          u"Indicador de Incentivo Fiscal"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarICMSUFDest(int i)
{
    const TICMSUFDest &u = m_nfe.Det.Items(i).Imposto.ICMSUFDest;
    NodePtr node = CriarElemento(u"ICMSUFDest"_s);
    Node *g = node.get();
    campo(g, T::tcDe2, u"NA03"_s, u"vBCUFDest"_s, 1, 15, 1, cv(u.vBCUFDest), u"Valor da BC do ICMS na UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA04"_s, u"vBCFCPUFDest"_s, 1, 15, 1, cv(u.vBCFCPUFDest),
          u"Valor da BC do ICMS na UF do destinatário"_s);
    taxa(g, u"NA05"_s, u"pFCPUFDest"_s, 1, cv(u.pFCPUFDest), u"Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"_s);
    taxa(g, u"NA07"_s, u"pICMSUFDest"_s, 1, cv(u.pICMSUFDest), u"Alíquota interna da UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA09"_s, u"pICMSInter"_s, 1, 5, 1, cv(u.pICMSInter), u"Alíquota interestadual das UF envolvidas"_s);
    taxa(g, u"NA11"_s, u"pICMSInterPart"_s, 1, cv(u.pICMSInterPart), u"Percentual provisório de partilha entre os Estados"_s);
    campo(g, T::tcDe2, u"NA13"_s, u"vFCPUFDest"_s, 1, 15, 1, cv(u.vFCPUFDest),
          u"Valor do ICMS realtivo ao Fundo de Combate à Pobreza"_s);
    campo(g, T::tcDe2, u"NA15"_s, u"vICMSUFDest"_s, 1, 15, 1, cv(u.vICMSUFDest),
          u"Valor do ICMS de partilha para a UF do destinatário"_s);
    campo(g, T::tcDe2, u"NA17"_s, u"vICMSUFRemet"_s, 1, 15, 1, cv(u.vICMSUFRemet),
          u"Valor do ICMS de partilha para a UF do remetente"_s);
    return node;
}

// The selective tax of an item (IS), written when its situation is given;
// the document total ISTot follows from it.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIS(int i)
{
    const TgIS &is = m_nfe.Det.Items(i).Imposto.ISel;
    if (is.CSTIS == TCSTIS::cstisNenhum || is.cClassTribIS.isEmpty())
        return nullptr;
    m_gerarISTot = true;
    NodePtr node = CriarElemento(u"IS"_s);
    Node *g = node.get();
    campo(g, T::tcStr, u"UB02"_s, u"CSTIS"_s, 3, 3, 1, CSTISToStr(is.CSTIS), kDescCST);
    campo(g, T::tcStr, u"UB03"_s, u"cClassTribIS"_s, 6, 6, 1, is.cClassTribIS, u"Código de Classificação Tributária do IS"_s);
    campo(g, T::tcDe2, u"UB05"_s, u"vBCIS"_s, 1, 15, 1, dv(is.vBCIS), u"Valor da Base de Cálculo do IS"_s);
    campo(g, T::tcDe4, u"UB06"_s, u"pIS"_s, 1, 7, 1, dv(is.pIS), u"Alíquota do IS"_s);
    campo(g, T::tcDe4, u"UB07"_s, u"pISEspec"_s, 1, 7, 0, dv(is.pISEspec), u"Alíquota específica por unidade de medida"_s);
    if (!is.uTrib.isEmpty()) {
        campo(g, T::tcStr, u"UB09"_s, u"uTrib"_s, 1, 6, 1, is.uTrib, u"Unidade de medida tributável"_s);
        campo(g, T::tcDe4, u"UB10"_s, u"qTrib"_s, 1, 15, 1, dv(is.qTrib), u"Quantidade tributável"_s);
    }
    campo(g, T::tcDe2, u"UB11"_s, u"vIS"_s, 1, 15, 1, dv(is.vIS), u"Valor do IS"_s);
    return node;
}

namespace {
bool compraGov(const TIde &ide)
{
    return ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum && ide.gCompraGov.tpOperGov != TtpOperGov::togNenhum;
}
} // namespace

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIBSCBS(const TIBSCBS &ibs)
{
    if (ibs.CST == TCSTIBSCBS::cstNenhum || ibs.cClassTrib.isEmpty())
        return nullptr;
    FpGerarGrupoIBSCBSTot = true;
    const bool nfe55 = m_nfe.Ide.modelo == 55;
    NodePtr node = CriarElemento(u"IBSCBS"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"UB12"_s, u"CST"_s, 3, 3, 1, CSTIBSCBSToStr(ibs.CST), kDescCST);
    campo(p, T::tcStr, u"UB13"_s, u"cClassTrib"_s, 6, 6, 1, ibs.cClassTrib,
          u"Código de Classificação Tributária do IBS e CBS"_s);
    if (ibs.indDoacao == TIndicadorEx::tieSim)
        campo(p, T::tcStr, u"#3"_s, u"indDoacao"_s, 1, 1, 0, u"1"_s, u"Informar quando doação"_s);
    using C = TCSTIBSCBS;
    switch (ibs.CST) {
    case C::cst000:
    case C::cst200:
    case C::cst220:
    case C::cst510: p->AppendChild(GerarGIBSCBS(ibs)); break;
    case C::cst515:
    case C::cst550:
    case C::cst830:
        if (nfe55)
            p->AppendChild(GerarGIBSCBS(ibs));
        break;
    case C::cst620: p->AppendChild(GerarGIBSCBSMono(ibs)); break;
    case C::cst800:
        if (nfe55) {
            Node *g = p->AppendChild(CriarElemento(u"gTransfCred"_s));
            campo(g, T::tcDe2, u"UB85"_s, u"vIBS"_s, 1, 15, 1, dv(ibs.gTransfCred.vIBS), u"Valor da IBS"_s);
            campo(g, T::tcDe2, u"UB86"_s, u"vCBS"_s, 1, 15, 1, dv(ibs.gTransfCred.vCBS), u"Valor da CBS"_s);
        }
        break;
    case C::cst811:
        if (nfe55) {
            Node *g = p->AppendChild(CriarElemento(u"gAjusteCompet"_s));
            campo(g, T::tcStr, u"UB112"_s, u"competApur"_s, 7, 7, 1,
                  ibs.gAjusteCompet.competApur.date().toString(u"yyyy-MM"_s));
            campo(g, T::tcDe2, u"UB113"_s, u"vIBS"_s, 1, 15, 1, dv(ibs.gAjusteCompet.vIBS), u"Valor da IBS"_s);
            campo(g, T::tcDe2, u"UB114"_s, u"vCBS"_s, 1, 15, 1, dv(ibs.gAjusteCompet.vCBS), u"Valor da CBS"_s);
        }
        break;
    default: break;
    }
    const TgEstornoCred &e = ibs.gEstornoCred;
    if (anyPos(e.vIBSEstCred, e.vCBSEstCred) || (nfe55 && m_nfe.Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque)) {
        Node *g = p->AppendChild(CriarElemento(u"gEstornoCred"_s));
        campo(g, T::tcDe2, u"#1"_s, u"vIBSEstCred"_s, 1, 7, 1, dv(e.vIBSEstCred), u"Valor do IBS a ser estornado"_s);
        campo(g, T::tcDe2, u"#1"_s, u"vCBSEstCred"_s, 1, 15, 1, dv(e.vCBSEstCred), u"Valor do CBS a ser estornado"_s);
    }
    if (ibs.gCredPresOper.cCredPres != TcCredPres::cpNenhum) {
        const TgCredPresOper &c = ibs.gCredPresOper;
        Node *g = p->AppendChild(CriarElemento(u"gCredPresOper"_s));
        campo(g, T::tcDe2, u"#1"_s, u"vBCCredPres"_s, 1, 15, 1, dv(c.vBCCredPres),
              u"Valor da Base de Cálculo do Crédito Presumido da Operação "_s);
        campo(g, T::tcStr, u"#1"_s, u"cCredPres"_s, 2, 2, 1, cCredPresToStr(c.cCredPres), u"Valor do CBS a ser estornado"_s);
        if (pos(c.gIBSCredPres.pCredPres))
            g->AppendChild(GerarCredPres(u"gIBSCredPres"_s, c.gIBSCredPres));
        if (pos(c.gCBSCredPres.pCredPres))
            g->AppendChild(GerarCredPres(u"gCBSCredPres"_s, c.gCBSCredPres));
    } else if (ibs.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum) {
        const TCredPresIBSZFM &z = ibs.gCredPresIBSZFM;
        Node *g = p->AppendChild(CriarElemento(u"gCredPresIBSZFM"_s));
        campo(g, T::tcStr, u"UB132"_s, u"competApur"_s, 7, 7, 1, z.competApur.date().toString(u"yyyy-MM"_s));
        campo(g, T::tcStr, u"UB133"_s, u"tpCredPresIBSZFM"_s, 1, 15, 1, tpCredPresIBSZFMToStr(z.tpCredPresIBSZFM),
              u"Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"_s);
        campo(g, T::tcDe2, u"UB134"_s, u"vCredPresIBSZFM"_s, 1, 15, 1, dv(z.vCredPresIBSZFM),
              u"Valor do crédito presumido calculado sobre o saldo devedor apurado"_s);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCredPres(const QString &nome, const TgIBSCBSCredPres &c)
{
    NodePtr node = CriarElemento(nome);
    campo(node.get(), T::tcDe4, u"UB57"_s, u"pCredPres"_s, 1, 7, 1, dv(c.pCredPres), u"Percentual do Crédito Presumido"_s);
    if (pos(c.vCredPresCondSus))
        campo(node.get(), T::tcDe2, u"UB59"_s, u"vCredPresCondSus"_s, 1, 15, 1, dv(c.vCredPresCondSus),
              u"Valor do Crédito Presumido em condição suspensiva."_s);
    else
        campo(node.get(), T::tcDe2, u"UB58"_s, u"vCredPres"_s, 1, 15, 1, dv(c.vCredPres), u"Valor do Crédito Presumido"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGIBSCBS(const TIBSCBS &ibs)
{
    const TgIBSCBS &g = ibs.gIBSCBS;
    const bool gov = compraGov(m_nfe.Ide);
    NodePtr node = CriarElemento(u"gIBSCBS"_s);
    Node *p = node.get();
    campo(p, T::tcDe2, u"UB16"_s, u"vBC"_s, 1, 15, 1, dv(g.vBC), u"Valor da BC do ICMS"_s);
    auto sub = [&](Node *n, const TgDif &dif, const TgDevTrib &dev, const TgRed &red) {
        if (pos(dif.pDif)) {
            Node *s = n->AppendChild(CriarElemento(u"gDif"_s));
            campo(s, T::tcDe4, u"UB22"_s, u"pDif"_s, 1, 7, 1, dv(dif.pDif), u"Percentual do diferimento"_s);
            campo(s, T::tcDe2, u"UB23"_s, u"vDif"_s, 1, 15, 1, dv(dif.vDif), u"Valor do Diferimento"_s);
        }
        if (pos(dev.vDevTrib)) {
            Node *s = n->AppendChild(CriarElemento(u"gDevTrib"_s));
            campo(s, T::tcDe2, u"UB25"_s, u"vDevTrib"_s, 1, 15, 1, dv(dev.vDevTrib), u"Valor do tributo devolvido"_s);
        }
        if (anyPos(red.pRedAliq, red.pAliqEfet) || gov) {
            Node *s = n->AppendChild(CriarElemento(u"gRed"_s));
            campo(s, T::tcDe4, u"UB27"_s, u"pRedAliq"_s, 1, 7, 1, dv(red.pRedAliq), u"Percentual da redução de alíquota"_s);
            campo(s, T::tcDe4, u"UB28"_s, u"pAliqEfet"_s, 1, 7, 1, dv(red.pAliqEfet),
                  u"Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"_s);
        }
    };
    Node *uf = p->AppendChild(CriarElemento(u"gIBSUF"_s));
    campo(uf, T::tcDe4, u"UB18"_s, u"pIBSUF"_s, 1, 7, 1, dv(g.gIBSUF.pIBSUF), u"Alíquota do IBS de competência das UF"_s);
    sub(uf, g.gIBSUF.gDif, g.gIBSUF.gDevTrib, g.gIBSUF.gRed);
    campo(uf, T::tcDe2, u"UB35"_s, u"vIBSUF"_s, 1, 15, 1, dv(g.gIBSUF.vIBSUF), u"Valor do IBS de competência da UF"_s);
    Node *mun = p->AppendChild(CriarElemento(u"gIBSMun"_s));
    campo(mun, T::tcDe4, u"UB18"_s, u"pIBSMun"_s, 1, 7, 1, dv(g.gIBSMun.pIBSMun),
          u"Alíquota do IBS de competência do Município"_s);
    sub(mun, g.gIBSMun.gDif, g.gIBSMun.gDevTrib, g.gIBSMun.gRed);
    campo(mun, T::tcDe2, u"UB35"_s, u"vIBSMun"_s, 1, 15, 1, dv(g.gIBSMun.vIBSMun), u"Valor do IBS de competência da UF"_s);
    campo(p, T::tcDe2, u"UB35"_s, u"vIBS"_s, 1, 15, 1, dv(g.vIBS), u"Valor da IBS"_s);
    Node *cbs = p->AppendChild(CriarElemento(u"gCBS"_s));
    campo(cbs, T::tcDe4, u"UB61"_s, u"pCBS"_s, 1, 7, 1, dv(g.gCBS.pCBS), u"Alíquota da CBS"_s);
    sub(cbs, g.gCBS.gDif, g.gCBS.gDevTrib, g.gCBS.gRed);
    campo(cbs, T::tcDe2, u"UB83"_s, u"vCBS"_s, 1, 15, 1, dv(g.gCBS.vCBS), u"Valor da CBS"_s);
    if (g.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum) {
        const TgTribRegular &r = g.gTribRegular;
        Node *s = p->AppendChild(CriarElemento(u"gTribRegular"_s));
        campo(s, T::tcStr, u"#56"_s, u"CSTReg"_s, 3, 3, 1, CSTIBSCBSToStr(r.CSTReg), kDescCST);
        campo(s, T::tcStr, u"#57"_s, u"cClassTribReg"_s, 6, 6, 1, r.cClassTribReg,
              u"Código de Classificação Tributária do IBS e CBS"_s);
        campo(s, T::tcDe4, u"#58"_s, u"pAliqEfetRegIBSUF"_s, 1, 7, 1, dv(r.pAliqEfetRegIBSUF), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#59"_s, u"vTribRegIBSUF"_s, 1, 15, 1, dv(r.vTribRegIBSUF), u"Valor do Tributo"_s);
        campo(s, T::tcDe4, u"#60"_s, u"pAliqEfetRegIBSMun"_s, 1, 7, 1, dv(r.pAliqEfetRegIBSMun), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#61"_s, u"vTribRegIBSMun"_s, 1, 15, 1, dv(r.vTribRegIBSMun), u"Valor do Tributo"_s);
        campo(s, T::tcDe4, u"#62"_s, u"pAliqEfetRegCBS"_s, 1, 7, 1, dv(r.pAliqEfetRegCBS), u"Valor da alíquota"_s);
        campo(s, T::tcDe2, u"#63"_s, u"vTribRegCBS"_s, 1, 15, 1, dv(r.vTribRegCBS), u"Valor do Tributo"_s);
    }
    if (gov) {
        const TgTribCompraGov &c = g.gTribCompraGov;
        Node *s = p->AppendChild(CriarElemento(u"gTribCompraGov"_s));
        campo(s, T::tcDe4, u"#1"_s, u"pAliqIBSUF"_s, 1, 7, 1, dv(c.pAliqIBSUF), u"Aliquota do IBS UF"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribIBSUF"_s, 1, 15, 1, dv(c.vTribIBSUF), u"Valor da Tributação do IBS UF"_s);
        campo(s, T::tcDe4, u"#1"_s, u"pAliqIBSMun"_s, 1, 7, 1, dv(c.pAliqIBSMun), u"Aliquota do IBS Municipal"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribIBSMun"_s, 1, 15, 1, dv(c.vTribIBSMun), u"Valor da Tributação do IBS Municipal"_s);
        campo(s, T::tcDe4, u"#1"_s, u"pAliqCBS"_s, 1, 7, 1, dv(c.pAliqCBS), u"Aliquota do CBS"_s);
        campo(s, T::tcDe2, u"#1"_s, u"vTribCBS"_s, 1, 15, 1, dv(c.vTribCBS), u"Valor da Tributação do CBS"_s);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarGIBSCBSMono(const TIBSCBS &ibs)
{
    const TgIBSCBSMono &m = ibs.gIBSCBSMono;
    NodePtr node = CriarElemento(u"gIBSCBSMono"_s);
    Node *p = node.get();
    const QString dRet = u"Quantidade tributada sujeita a retenção"_s;
    const QString dAd = u"Alíquota ad rem do imposto sujeito a retenção"_s;
    const QString dV = u"Valor do IBS monofásico sujeito a retenção"_s;
    if (anyPos(m.gMonoPadrao.adRemIBS, m.gMonoPadrao.adRemCBS, m.gMonoPadrao.vIBSMono, m.gMonoPadrao.vCBSMono)) {
        const TgMonoPadrao &x = m.gMonoPadrao;
        Node *g = p->AppendChild(CriarElemento(u"gMonoPadrao"_s));
        campo(g, T::tcDe4, u"UB85"_s, u"qBCMono"_s, 1, 15, 0, dv(x.qBCMono), u"Quantidade tributada"_s);
        campo(g, T::tcDe4, u"UB86"_s, u"adRemIBS"_s, 1, 7, 1, dv(x.adRemIBS), u"Alíquota ad rem do IBS"_s);
        campo(g, T::tcDe4, u"UB87"_s, u"adRemCBS"_s, 1, 7, 1, dv(x.adRemCBS), u"Alíqutoa ad rem da CBS"_s);
        campo(g, T::tcDe2, u"UB88"_s, u"vIBSMono"_s, 1, 15, 1, dv(x.vIBSMono), u"Valor do IBS monofásico"_s);
        campo(g, T::tcDe2, u"UB89"_s, u"vCBSMono"_s, 1, 15, 1, dv(x.vCBSMono), u"Valor da CBS monofásica"_s);
    }
    if (anyPos(m.gMonoReten.adRemIBSReten, m.gMonoReten.vIBSMonoReten, m.gMonoReten.adRemCBSReten,
               m.gMonoReten.vCBSMonoReten)) {
        const TgMonoReten &x = m.gMonoReten;
        Node *g = p->AppendChild(CriarElemento(u"gMonoReten"_s));
        campo(g, T::tcDe4, u"UB91"_s, u"qBCMonoReten"_s, 1, 15, 0, dv(x.qBCMonoReten), dRet);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemIBSReten"_s, 1, 7, 1, dv(x.adRemIBSReten), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vIBSMonoReten"_s, 1, 15, 1, dv(x.vIBSMonoReten), dV);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemCBSReten"_s, 1, 7, 1, dv(x.adRemCBSReten), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vCBSMonoReten"_s, 1, 15, 1, dv(x.vCBSMonoReten), dV);
    }
    if (anyPos(m.gMonoRet.adRemIBSRet, m.gMonoRet.vIBSMonoRet, m.gMonoRet.adRemCBSRet, m.gMonoRet.vCBSMonoRet)) {
        const TgMonoRet &x = m.gMonoRet;
        Node *g = p->AppendChild(CriarElemento(u"gMonoRet"_s));
        campo(g, T::tcDe4, u"UB91"_s, u"qBCMonoRet"_s, 1, 15, 0, dv(x.qBCMonoRet), dRet);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemIBSRet"_s, 1, 7, 1, dv(x.adRemIBSRet), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vIBSMonoRet"_s, 1, 15, 1, dv(x.vIBSMonoRet), dV);
        campo(g, T::tcDe4, u"UB92"_s, u"adRemCBSRet"_s, 1, 7, 1, dv(x.adRemCBSRet), dAd);
        campo(g, T::tcDe2, u"UB93"_s, u"vCBSMonoRet"_s, 1, 15, 1, dv(x.vCBSMonoRet), dV);
    }
    if (anyPos(m.gMonoDif.pDifIBS, m.gMonoDif.vIBSMonoDif, m.gMonoDif.pDifCBS, m.gMonoDif.vCBSMonoDif)) {
        const TgMonoDif &x = m.gMonoDif;
        Node *g = p->AppendChild(CriarElemento(u"gMonoDif"_s));
        campo(g, T::tcDe4, u"UB100"_s, u"pDifIBS"_s, 1, 7, 1, dv(x.pDifIBS), u"Percentual do diferimento do imposto monofásico"_s);
        campo(g, T::tcDe2, u"UB101"_s, u"vIBSMonoDif"_s, 1, 15, 1, dv(x.vIBSMonoDif), u"Valor do IBS mono diferido."_s);
        campo(g, T::tcDe4, u"UB102"_s, u"pDifCBS"_s, 1, 7, 1, dv(x.pDifCBS), u"Percentual do diferimento do imposto monofásico"_s);
        campo(g, T::tcDe2, u"UB103"_s, u"vCBSMonoDif"_s, 1, 15, 1, dv(x.vCBSMonoDif), u"Valor do CBS Mono diferido."_s);
    }
    campo(p, T::tcDe2, u"UB104"_s, u"vTotIBSMonoItem"_s, 1, 15, 1, dv(m.vTotIBSMonoItem), u"Total de IBS Monofásico."_s);
    campo(p, T::tcDe2, u"UB105"_s, u"vTotCBSMonoItem"_s, 1, 15, 1, dv(m.vTotCBSMonoItem), u"Total da CBS Monofásica"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarTotal()
{
    const TTotal &t = m_nfe.Total;
    NodePtr node = CriarElemento(u"total"_s);
    Node *g = node->AppendChild(CriarElemento(u"ICMSTot"_s));
    const TICMSTot &x = t.ICMSTot;
    auto v = [&](const char16_t *id, const char16_t *tag, vx::Currency val, int occ, const char16_t *desc) {
        campo(g, T::tcDe2, QString::fromUtf16(id), QString::fromUtf16(tag), 1, 15, occ, cv(val), QString::fromUtf16(desc));
    };
    v(u"W03", u"vBC", x.vBC, 1, u"Valor da BC do ICMS");
    v(u"W04", u"vICMS", x.vICMS, 1, u"Valor do ICMS");
    v(u"W04a", u"vICMSDeson", x.vICMSDeson, 1, u"Valor do ICMS Desoneração");
    v(u"W04c", u"vFCPUFDest", x.vFCPUFDest, 0, u"Valor do ICMS");
    v(u"W04e", u"vICMSUFDest", x.vICMSUFDest, 0, u"Valor do ICMS");
    v(u"W04g", u"vICMSUFRemet", x.vICMSUFRemet, 0, u"Valor do ICMS");
    v(u"W04h", u"vFCP", x.vFCP, 1, u"Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    v(u"W05", u"vBCST", x.vBCST, 1, u"Valor da BC do ICMS ST");
    v(u"W06", u"vST", x.vST, 1, u"Valor TOTAL Icms substituição Tributária");
    v(u"W06a", u"vFCPST", x.vFCPST, 1, u"Valor do FCP retido por Substituição Tributária");
    v(u"W06b", u"vFCPSTRet", x.vFCPSTRet, 1, u"Valor do FCP retido por Substituição Tributária");
    v(u"W06b1", u"qBCMono", x.qBCMono, 0, u"Quantidade tributada");
    v(u"W06c", u"vICMSMono", x.vICMSMono, 0, u"Valor do ICMS próprio");
    v(u"W06c1", u"qBCMonoReten", x.qBCMonoReten, 0, u"Quantidade tributada sujeita a retenção");
    v(u"W06d", u"vICMSMonoReten", x.vICMSMonoReten, 0, u"Valor do ICMS com retenção");
    v(u"W06d1", u"qBCMonoRet", x.qBCMonoRet, 0, u"Quantidade tributada retida anteriormente");
    v(u"W06e", u"vICMSMonoRet", x.vICMSMonoRet, 0, u"Valor do ICMS retido anteriormente");
    v(u"W07", u"vProd", x.vProd, 1, u"Valor Total Bruto dos Produtos ou Serviços");
    v(u"W08", u"vFrete", x.vFrete, 1, u"Valor Total do Frete");
    v(u"W09", u"vSeg", x.vSeg, 1, u"Valor Total do Seguro");
    v(u"W10", u"vDesc", x.vDesc, 1, u"Valor do desconto");
    v(u"W11", u"vII", x.vII, 1, u"Valor do Imposto de Importação");
    v(u"W12", u"vIPI", x.vIPI, 1, u"Valor do Imposto sobre Produtos Industrializados");
    v(u"W12a", u"vIPIDevol", x.vIPIDevol, 1, u"Valor do IPI Devolvido");
    v(u"W13", u"vPIS", x.vPIS, 1, u"Valor do PIS");
    v(u"W14", u"vCOFINS", x.vCOFINS, 1, u"Valor do COFINS");
    v(u"W15", u"vOutro", x.vOutro, 1, u"Outras Despesas Acessórias");
    v(u"W16", u"vNF", x.vNF, 1, u"Valor Total do DF-e");
    v(u"W16a", u"vTotTrib", x.vTotTrib, 0, u"Valor Aproximado Total de Tributos");

    const TISSQNtot &s = t.ISSQNtot;
    if (anyPos(s.vServ, s.vBC, s.vISS, s.vPIS, s.vCOFINS)) {
        g = node->AppendChild(CriarElemento(u"ISSQNtot"_s));
        v(u"W18", u"vServ", s.vServ, 0, u"Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
        v(u"W19", u"vBC", s.vBC, 0, u"Valor da BC do ICMS");
        v(u"W20", u"vISS", s.vISS, 0, u"Valor do Imposto sobre Serviço");
        v(u"W21", u"vPIS", s.vPIS, 0, u"Valor do PIS");
        v(u"W22", u"vCOFINS", s.vCOFINS, 0, u"Valor do COFINS");
        campo(g, T::tcDat, u"W22a"_s, u"dCompet"_s, 10, 10, 1, s.dCompet, u"Data da Prestação do Serviço"_s);
        v(u"W22b", u"vDeducao", s.vDeducao, 0, u"Valor da Dedução");
        v(u"W22c", u"vOutro", s.vOutro, 0, u"Valor Outras Deduções");
        v(u"W22d", u"vDescIncond", s.vDescIncond, 0, u"Valor Desconto Incondicionado");
        v(u"W22e", u"vDescCond", s.vDescCond, 0, u"Valor Desconto Condicionado");
        v(u"W22f", u"vISSRet", s.vISSRet, 0, u"Valor Retenção ISS");
        if (s.cRegTrib != TRegTribISSQN::RTISSNenhum)
            campo(g, T::tcStr, u"W22g"_s, u"cRegTrib"_s, 1, 1, 0, RegimeTributarioISSQNToStr(s.cRegTrib),
                  u"Código do Regime Especial de Tributação"_s);
    }
    const TretTrib &r = t.retTrib;
    if (anyPos(r.vRetPIS, r.vRetCOFINS, r.vRetCSLL, r.vBCIRRF, r.vIRRF, r.vBCRetPrev, r.vRetPrev)) {
        g = node->AppendChild(CriarElemento(u"retTrib"_s));
        v(u"W24", u"vRetPIS", r.vRetPIS, 0, u"Valor Retido do PIS");
        v(u"W25", u"vRetCOFINS", r.vRetCOFINS, 0, u"Valor Retido do COFINS");
        v(u"W26", u"vRetCSLL", r.vRetCSLL, 0, u"Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
        v(u"W27", u"vBCIRRF", r.vBCIRRF, 0, u"Base de Cálculo do IRRF");
        v(u"W28", u"vIRRF", r.vIRRF, 0, u"Valor do Imposto de Renda Retido na Fonte");
        v(u"W29", u"vBCRetPrev", r.vBCRetPrev, 0, u"Base de Cálculo da Retenção da Previdência Social");
        v(u"W30", u"vRetPrev", r.vRetPrev, 0, u"Valor da Retenção da Previdência Social");
    }
    if (m_gerarISTot) {
        Node *is = node->AppendChild(CriarElemento(u"ISTot"_s));
        campo(is, T::tcDe2, u"W33"_s, u"vIS"_s, 1, 15, 1, dv(t.ISTot.vIS), u"Valor total do IS"_s);
    }
    node->AppendChild(GerarIBSCBSTot());
    campo(node.get(), T::tcDe2, u"W60"_s, u"vNFTot"_s, 1, 15, 0, dv(t.vNFTot),
          u"Valor Total da NF considerando os impostos por fora IBS, CBS e IS"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarIBSCBSTot()
{
    if (!FpGerarGrupoIBSCBSTot)
        return nullptr;
    const TIBSCBSTot &t = m_nfe.Total.IBSCBSTot;
    NodePtr node = CriarElemento(u"IBSCBSTot"_s);
    Node *p = node.get();
    auto v = [&](Node *g, const char16_t *id, const char16_t *tag, const Decimal &val, const char16_t *desc, int max = 15) {
        campo(g, T::tcDe2, QString::fromUtf16(id), QString::fromUtf16(tag), 1, max, 1, dv(val), QString::fromUtf16(desc));
    };
    v(p, u"W35", u"vBCIBSCBS", t.vBCIBSCBS, u"Valor total da BC do IBS e da CBS");
    const TgIBSTot &i = t.gIBS;
    if (anyPos(i.vIBS, i.gIBSUFTot.vDif, i.gIBSMunTot.vDif, i.gIBSUFTot.vDevTrib, i.gIBSMunTot.vDevTrib, i.vCredPres,
               i.vCredPresCondSus)) {
        Node *g = p->AppendChild(CriarElemento(u"gIBS"_s));
        Node *uf = g->AppendChild(CriarElemento(u"gIBSUF"_s));
        v(uf, u"W38", u"vDif", i.gIBSUFTot.vDif, u"Valor do Diferimento");
        v(uf, u"W39", u"vDevTrib", i.gIBSUFTot.vDevTrib, u"Valor do tributo devolvido");
        v(uf, u"W41", u"vIBSUF", i.gIBSUFTot.vIBSUF, u"Valor do IBS de competência da UF");
        Node *mun = g->AppendChild(CriarElemento(u"gIBSMun"_s));
        v(mun, u"W43", u"vDif", i.gIBSMunTot.vDif, u"Valor do Diferimento");
        v(mun, u"W44", u"vDevTrib", i.gIBSMunTot.vDevTrib, u"Valor do tributo devolvido");
        v(mun, u"W46", u"vIBSMun", i.gIBSMunTot.vIBSMun, u"Valor do IBS de competência do Município");
        v(g, u"W48", u"vIBS", i.vIBS, u"Valor da IBS");
        v(g, u"W48", u"vCredPres", i.vCredPres, u"Valor do Crédito Presumido");
        v(g, u"W49", u"vCredPresCondSus", i.vCredPresCondSus, u"Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgCBSTot &c = t.gCBS;
    if (anyPos(c.vCBS, c.vDif, c.vDevTrib, c.vCredPres, c.vCredPresCondSus)) {
        Node *g = p->AppendChild(CriarElemento(u"gCBS"_s));
        v(g, u"W53", u"vDif", c.vDif, u"Valor do Diferimento");
        v(g, u"W54", u"vDevTrib", c.vDevTrib, u"Valor do tributo devolvido");
        v(g, u"W56", u"vCBS", c.vCBS, u"Valor da CBS");
        v(g, u"W56a", u"vCredPres", c.vCredPres, u"Valor total do crédito presumido");
        v(g, u"W56b", u"vCredPresCondSus", c.vCredPresCondSus, u"Valor do Crédito Presumido em condição suspensiva.");
    }
    const TgMono &m = t.gMono;
    if (anyPos(m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet)) {
        Node *g = p->AppendChild(CriarElemento(u"gMono"_s));
        v(g, u"W58", u"vIBSMono", m.vIBSMono, u"Valor do IBS monofásico");
        v(g, u"W59", u"vCBSMono", m.vCBSMono, u"Valor da CBS monofásica");
        v(g, u"W58", u"vIBSMonoReten", m.vIBSMonoReten, u"Valor do IBS monofásico sujeito a retenção");
        v(g, u"W59", u"vCBSMonoReten", m.vCBSMonoReten, u"Valor total da CBS monofásica sujeita a retenção");
        v(g, u"W58", u"vIBSMonoRet", m.vIBSMonoRet, u"Valor do IBS monofásico retido anteriormente");
        v(g, u"W59", u"vCBSMonoRet", m.vCBSMonoRet, u"Valor da CBS monofásica retida anteriormente");
    }
    const TgEstornoCred &e = t.gEstornoCred;
    if (anyPos(e.vIBSEstCred, e.vCBSEstCred)) {
        Node *g = p->AppendChild(CriarElemento(u"gEstornoCred"_s));
        v(g, u"#1", u"vIBSEstCred", e.vIBSEstCred, u"Valor do IBS a ser estornado", 7);
        v(g, u"#1", u"vCBSEstCred", e.vCBSEstCred, u"Valor do CBS a ser estornado");
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarTransp()
{
    const TTransp &t = m_nfe.Transp;
    NodePtr node = CriarElemento(u"transp"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"X02"_s, u"modFrete"_s, 1, 1, 1, modFreteToStr(t.modFrete), u"Modalidade do Frete"_s);
    const TTransporta &tr = t.Transporta;
    if (!(tr.CNPJCPF + tr.xNome + tr.IE + tr.xEnder + tr.xMun + tr.UF).trimmed().isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"transporta"_s));
        if (!tr.CNPJCPF.trimmed().isEmpty())
            g->AppendChild(GerarCNPJCPF(u"X04"_s, u"X05"_s, tr.CNPJCPF, true, true));
        campo(g, T::tcStr, u"X06"_s, u"xNome"_s, 1, 60, 0, tr.xNome, u"Razão social ou Nome"_s);
        if (tr.IE.trimmed() == u"ISENTO")
            campo(g, T::tcStr, u"X07"_s, u"IE"_s, 2, 14, 0, tr.IE, u"Inscrição Estadual"_s);
        else {
            campo(g, T::tcStr, u"X07"_s, u"IE"_s, 2, 14, 0, digitsOf(tr.IE), u"Inscrição Estadual"_s);
            if (m_opcoes->ValidarInscricoes && !tr.IE.isEmpty() && !ValidarIE(tr.IE, tr.UF))
                alerta(u"X07"_s, u"IE"_s, u"Inscrição Estadual"_s, kInvalido);
        }
        campo(g, T::tcStr, u"X08"_s, u"xEnder"_s, 1, 60, 0, tr.xEnder, u"Endereço Completo"_s);
        campo(g, T::tcStr, u"X09"_s, u"xMun"_s, 1, 60, 0, tr.xMun, u"Nome do município"_s);
        if (!tr.UF.trimmed().isEmpty()) {
            campo(g, T::tcStr, u"X10"_s, u"UF"_s, 1, 2, 0, tr.UF, u"Sigla da UF"_s);
            if (!ValidarUF(tr.UF))
                alerta(u"X10"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
        }
    }
    const TretTransp &rt = t.retTransp;
    if (anyPos(rt.vServ, rt.vBCRet, rt.pICMSRet, rt.vICMSRet) || !rt.CFOP.trimmed().isEmpty() || rt.cMunFG > 0) {
        Node *g = p->AppendChild(CriarElemento(u"retTransp"_s));
        campo(g, T::tcDe2, u"X12"_s, u"vServ"_s, 1, 15, 1, cv(rt.vServ),
              u"Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"_s);
        campo(g, T::tcDe2, u"X13"_s, u"vBCRet"_s, 1, 15, 1, cv(rt.vBCRet), u"BC da Retenção do ICMS"_s);
        campo(g, T::tcDe2, u"X14"_s, u"pICMSRet"_s, 1, 5, 1, cv(rt.pICMSRet), u"Alíquota da Retenção"_s);
        campo(g, T::tcDe2, u"X15"_s, u"vICMSRet"_s, 1, 15, 1, cv(rt.vICMSRet), u"Valor do ICMS Retido"_s);
        campo(g, T::tcEsp, u"X16"_s, u"CFOP"_s, 4, 4, 1, digitsOf(rt.CFOP), u"CFOP"_s);
        campo(g, T::tcStr, u"X17"_s, u"cMunFG"_s, 7, 7, 1, rt.cMunFG, u"Código do Município FG"_s);
        if (!ValidarMunicipio(rt.cMunFG))
            alerta(u"X17"_s, u"cMunFG"_s, u"Código do Município FG"_s, kInvalido);
    }
    const TveicTransp &vt = t.veicTransp;
    if (!(vt.placa + vt.UF + vt.RNTC).trimmed().isEmpty()) {
        Node *g = p->AppendChild(CriarElemento(u"veicTransp"_s));
        campo(g, T::tcStr, u"X19"_s, u"placa"_s, 6, 7, 1, vt.placa, u"Placa do Veículo"_s);
        campo(g, T::tcStr, u"X20"_s, u"UF"_s, 2, 2, 0, vt.UF, u"Sigla da UF"_s);
        if (!vt.UF.isEmpty() && !ValidarUF(vt.UF))
            alerta(u"X20"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
        campo(g, T::tcStr, u"X21"_s, u"RNTC"_s, 1, 20, 0, vt.RNTC, u"Registro Nacional de Transportador de Carga (ANTT)"_s);
    }
    limite(t.Reboque.Count(), 5, u"X22"_s, u"reboque"_s, u"Reboque"_s);
    for (int i = 0; i < t.Reboque.Count(); ++i) {
        const TReboqueCollectionItem &r = t.Reboque.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"reboque"_s));
        campo(g, T::tcStr, u"X23"_s, u"placa"_s, 6, 7, 1, r.placa, u"Placa do Veículo"_s);
        campo(g, T::tcStr, u"X24"_s, u"UF"_s, 2, 2, 0, r.UF, u"Sigla da UF"_s);
        if (!r.UF.isEmpty() && !ValidarUF(r.UF))
            alerta(u"X24"_s, u"UF"_s, u"Sigla da UF"_s, kInvalido);
        campo(g, T::tcStr, u"X25"_s, u"RNTC"_s, 1, 20, 0, r.RNTC, u"Registro Nacional de Transportador de Carga (ANTT)"_s);
    }
    campo(p, T::tcStr, u"X25a"_s, u"vagao"_s, 1, 20, 0, t.vagao, u"Identificação do vagão"_s);
    campo(p, T::tcStr, u"X25b"_s, u"balsa"_s, 1, 20, 0, t.balsa, u"Identificação da balsa"_s);
    for (int i = 0; i < t.Vol.Count(); ++i) {
        const TVolCollectionItem &vol = t.Vol.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"vol"_s));
        campo(g, T::tcInt, u"X27"_s, u"qVol"_s, 1, 15, 1, vol.qVol, u"Quantidade de volumes transportados"_s);
        campo(g, T::tcStr, u"X28"_s, u"esp"_s, 1, 60, 0, vol.esp, u"Espécie dos volumes transportados"_s);
        campo(g, T::tcStr, u"X29"_s, u"marca"_s, 1, 60, 0, vol.marca, u"Marca dos volumes transportados"_s);
        campo(g, T::tcStr, u"X30"_s, u"nVol"_s, 1, 60, 0, vol.nVol, u"Numeração dos volumes transportados"_s);
        campo(g, T::tcDe3, u"X31"_s, u"pesoL"_s, 1, 15, 0, cv(vol.pesoL), u"Peso Líquido (em kg)"_s);
        campo(g, T::tcDe3, u"X32"_s, u"pesoB"_s, 1, 15, 0, cv(vol.pesoB), u"Peso Bruto (em kg)"_s);
        for (int k = 0; k < vol.Lacres.Count(); ++k) {
            Node *l = g->AppendChild(CriarElemento(u"lacres"_s));
            campo(l, T::tcStr, u"X34"_s, u"nLacre"_s, 1, 60, 1, vol.Lacres.Items(k).nLacre, u"Número dos Lacres"_s);
        }
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCobr()
{
    const TCobr &c = m_nfe.Cobr;
    const bool fat = !c.Fat.nFat.trimmed().isEmpty() || anyPos(c.Fat.vOrig, c.Fat.vDesc, c.Fat.vLiq);
    if (!fat && c.Dup.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"cobr"_s);
    if (fat) {
        const int occ = m_opcoes->CamposFatObrigatorios ? 1 : 0;
        Node *g = node->AppendChild(CriarElemento(u"fat"_s));
        campo(g, T::tcStr, u"Y03"_s, u"nFat"_s, 1, 60, occ, c.Fat.nFat, u"Número da fatura"_s);
        campo(g, T::tcDe2, u"Y04"_s, u"vOrig"_s, 1, 15, occ, cv(c.Fat.vOrig), u"Valor Original da Fatura"_s);
        campo(g, T::tcDe2, u"Y05"_s, u"vDesc"_s, 1, 15, occ, cv(c.Fat.vDesc), u"Valor do desconto"_s);
        campo(g, T::tcDe2, u"Y06"_s, u"vLiq"_s, 1, 15, occ, cv(c.Fat.vLiq), u"Valor Líquido da Fatura"_s);
    }
    for (int i = 0; i < c.Dup.Count(); ++i) {
        const TDupCollectionItem &d = c.Dup.Items(i);
        Node *g = node->AppendChild(CriarElemento(u"dup"_s));
        campo(g, T::tcStr, u"Y08"_s, u"nDup"_s, 1, 60, 1, d.nDup, u"Número da duplicata"_s);
        campo(g, T::tcDat, u"Y09"_s, u"dVenc"_s, 10, 10, 1, d.dVenc, u"Data de vencimento"_s);
        campo(g, T::tcDe2, u"Y10"_s, u"vDup"_s, 1, 15, 1, cv(d.vDup), u"Valor da duplicata"_s);
    }
    limite(c.Dup.Count(), 120, u"Y07"_s, u"dup"_s, u"Numero do item"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarPag()
{
    const TpagCollection &pag = m_nfe.pag;
    NodePtr node = CriarElemento(u"pag"_s);
    if (pag.Count() == 0)
        // The layout asks for at least one detPag; a sale without payment
        // uses tPag 90 ("sem pagamento").
        alerta(u"YA01a"_s, u"detPag"_s, u"Grupo Detalhamento da Forma de Pagamento"_s, kNenhum);
    for (int i = 0; i < pag.Count(); ++i) {
        const TpagCollectionItem &x = pag.Items(i);
        Node *g = node->AppendChild(CriarElemento(u"detPag"_s));
        campo(g, T::tcStr, u"YA01b"_s, u"indPag"_s, 1, 1, 0, IndicadorPagamentoToStr(x.indPag),
              u"Indicador da forma de pagamento"_s);
        campo(g, T::tcStr, u"YA02"_s, u"tPag"_s, 2, 2, 1, FormaPagamentoToStr(x.tPag), u"Forma de Pagamento"_s);
        campo(g, T::tcStr, u"YA02a"_s, u"xPag"_s, 2, 60, 0, x.xPag, u"Descrição da forma de Pagamento"_s);
        campo(g, T::tcDe2, u"YA03"_s, u"vPag"_s, 1, 15, 1, cv(x.vPag), u"Valor do Pagamento"_s);
        campo(g, T::tcDat, u"YA03a"_s, u"dPag"_s, 10, 10, 0, x.dPag, u"Data de pagamento do Documento de Arrecadação"_s);
        if (!x.CNPJPag.isEmpty() || !x.UFPag.isEmpty()) {
            campo(g, T::tcStr, u"YA03c"_s, u"CNPJPag"_s, 14, 14, 1, x.CNPJPag, u"CNPJ Transacional do Pagamento"_s);
            campo(g, T::tcStr, u"YA03d"_s, u"UFPag"_s, 2, 2, 1, x.UFPag,
                  u"UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"_s);
        }
        if (x.tpIntegra != TtpIntegra::tiNaoInformado) {
            Node *c = g->AddChild(u"card"_s);
            campo(c, T::tcStr, u"YA04a"_s, u"tpIntegra"_s, 1, 1, 1, TipoIntegracaoPagamentoToStr(x.tpIntegra),
                  u"Tipo de Integração para pagamento"_s);
            campo(c, T::tcStr, u"YA05"_s, u"CNPJ"_s, 14, 14, 0, x.CNPJ, u"CNPJ(MF)"_s);
            campo(c, T::tcStr, u"YA06"_s, u"tBand"_s, 2, 2, 0, BandeiraCartaoToStr(x.tBand),
                  u"Bandeira da Operadora de Cartão"_s);
            campo(c, T::tcStr, u"YA07"_s, u"cAut"_s, 1, 128, 0, x.cAut, u"Número da Autorização"_s);
            campo(c, T::tcStr, u"YA07a"_s, u"CNPJReceb"_s, 14, 14, 0, x.CNPJReceb, u"CNPJ do beneficiário do pagamento"_s);
            campo(c, T::tcStr, u"YA07b"_s, u"idTermPag"_s, 0, 40, 0, x.idTermPag, u"Identificador do terminal de pagamento"_s);
        }
    }
    campo(node.get(), T::tcDe2, u"YA09"_s, u"vTroco"_s, 1, 15, 0, cv(pag.vTroco), u"Valor do Pagamento"_s);
    limite(pag.Count(), 100, u"YA01"_s, u"pag"_s, {});
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfIntermed()
{
    const TinfIntermed &x = m_nfe.infIntermed;
    if (x.CNPJ.trimmed().isEmpty() && x.idCadIntTran.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"infIntermed"_s);
    campo(node.get(), T::tcStr, u"YB02"_s, u"CNPJ"_s, 14, 14, 1, x.CNPJ, u"CNPJ do Intermediador da Transação"_s);
    campo(node.get(), T::tcStr, u"YB03"_s, u"idCadIntTran"_s, 2, 60, 1, x.idCadIntTran,
          u"Nome do usuário ou identificação do perfil do vendedor no site do intermediador"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfAdic()
{
    const TInfAdic &a = m_nfe.InfAdic;
    if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.Count() == 0 &&
        a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"infAdic"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"Z02"_s, u"infAdFisco"_s, 1, 2000, 0, a.infAdFisco, u"Informações adicionais de interesse do Fisco"_s);
    campo(p, T::tcStr, u"Z03"_s, u"infCpl"_s, 1, 5000, 0, a.infCpl, u"Informações complementares de interesse do Contribuinte"_s);
    limite(a.obsCont.Count(), 10, u"Z04"_s, u"obsCont"_s, u"Observações de interesse do Contribuite"_s);
    for (int i = 0; i < a.obsCont.Count(); ++i)
        GerarObs(p, u"obsCont"_s, a.obsCont.Items(i).xCampo, a.obsCont.Items(i).xTexto, u"ZO5"_s, u"Z06"_s);
    limite(a.obsFisco.Count(), 10, u"Z07"_s, u"obsFisco"_s, u"Observações de interesse do Fisco"_s);
    for (int i = 0; i < a.obsFisco.Count(); ++i)
        GerarObs(p, u"obsFisco"_s, a.obsFisco.Items(i).xCampo, a.obsFisco.Items(i).xTexto, u"ZO8"_s, u"Z09"_s);
    for (int i = 0; i < a.procRef.Count(); ++i) {
        const TprocRefCollectionItem &r = a.procRef.Items(i);
        Node *g = p->AppendChild(CriarElemento(u"procRef"_s));
        campo(g, T::tcStr, u"Z11"_s, u"nProc"_s, 1, 60, 1, r.nProc, u"Identificador do processo ou ato concessório"_s);
        campo(g, T::tcStr, u"Z12"_s, u"indProc"_s, 1, 1, 1, indProcToStr(r.indProc), u"Indicador da origem do processo"_s);
        if (r.tpAto != TtpAto::taNenhum)
            campo(g, T::tcStr, u"Z13"_s, u"tpAto"_s, 2, 2, 0, tpAtoToStr(r.tpAto), u"Tipo do Ato Concessório"_s);
    }
    limite(a.procRef.Count(), 100, u"Z10"_s, u"procRef"_s, u"Observações de interesse do Fisco"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarExporta()
{
    const TExporta &e = m_nfe.exporta;
    if (e.UFSaidaPais.trimmed().isEmpty() && e.xLocExporta.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"exporta"_s);
    const QString desc = u"Sigla da UF onde ocorrerá o embarque dos produtos"_s;
    campo(node.get(), T::tcStr, u"ZA02"_s, u"UFSaidaPais"_s, 2, 2, 1, e.UFSaidaPais, desc);
    if (!ValidarUF(e.UFSaidaPais))
        alerta(u"ZA02"_s, u"UFSaidaPais"_s, desc, kInvalido);
    campo(node.get(), T::tcStr, u"ZA03"_s, u"xLocExporta"_s, 1, 60, 1, e.xLocExporta,
          u"Local onde ocorrerá o embarque dos produtos"_s);
    campo(node.get(), T::tcStr, u"ZA04"_s, u"xLocDespacho"_s, 1, 60, 0, e.xLocDespacho, u"Local de Despacho"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCompra()
{
    const TCompra &c = m_nfe.compra;
    if ((c.xNEmp + c.xPed + c.xCont).trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"compra"_s);
    campo(node.get(), T::tcStr, u"ZB02"_s, u"xNEmp"_s, 1, 22, 0, c.xNEmp, u"Nota de Empenho"_s);
    campo(node.get(), T::tcStr, u"ZB03"_s, u"xPed"_s, 1, 60, 0, c.xPed, u"Pedido"_s);
    campo(node.get(), T::tcStr, u"ZB04"_s, u"xCont"_s, 1, 60, 0, c.xCont, u"Contrato"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarCana()
{
    const Tcana &c = m_nfe.cana;
    if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return nullptr;
    NodePtr node = CriarElemento(u"cana"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"ZC02"_s, u"safra"_s, 4, 9, 0, c.safra, u"Identificação da safra"_s);
    campo(p, T::tcStr, u"ZC03"_s, u"ref"_s, 4, 9, 0, c.ref, u"Mês e ano de referência"_s);
    limite(c.fordia.Count(), 31, u"ZC04"_s, u"forDia"_s, u"Grupo de Fornecimento diário de cana"_s);
    for (int i = 0; i < c.fordia.Count(); ++i) {
        Node *g = p->AppendChild(CriarElemento(u"forDia"_s));
        g->SetAttribute(u"dia"_s, QString::number(c.fordia.Items(i).dia));
        campo(g, T::tcDe10, u"ZC06"_s, u"qtde"_s, 11, 21, 1, cv(c.fordia.Items(i).qtde), u"Quantidade"_s);
    }
    campo(p, T::tcDe10, u"ZC07"_s, u"qTotMes"_s, 1, 21, 1, dv(c.qTotMes), u"Quantidade Total do Mês"_s);
    campo(p, T::tcDe10, u"ZC08"_s, u"qTotAnt"_s, 1, 21, 1, dv(c.qTotAnt), u"Quantidade Total Anterior"_s);
    campo(p, T::tcDe10, u"ZC09"_s, u"qTotGer"_s, 1, 21, 1, dv(c.qTotGer), u"Quantidade Total Geral"_s);
    limite(c.deduc.Count(), 10, u"ZC10"_s, u"deduc"_s, u"Grupo de Deduções – Taxas e Contribuições"_s);
    for (int i = 0; i < c.deduc.Count(); ++i) {
        Node *g = p->AppendChild(CriarElemento(u"deduc"_s));
        campo(g, T::tcStr, u"ZC11"_s, u"xDed"_s, 1, 60, 1, c.deduc.Items(i).xDed, u"Descrição da Dedução"_s);
        campo(g, T::tcDe2, u"ZC12"_s, u"vDed"_s, 1, 15, 1, cv(c.deduc.Items(i).vDed), u"Valor da Dedução"_s);
    }
    campo(p, T::tcDe2, u"ZC13"_s, u"vFor"_s, 1, 15, 1, cv(c.vFor), u"Valor dos Fornecimentos"_s);
    campo(p, T::tcDe2, u"ZC14"_s, u"vTotDed"_s, 1, 15, 1, cv(c.vTotDed), u"Valor Total da Dedução"_s);
    campo(p, T::tcDe2, u"ZC15"_s, u"vLiqFor"_s, 1, 15, 1, cv(c.vLiqFor), u"Valor Líquido dos Fornecimentos"_s);
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarInfRespTec()
{
    const TinfRespTec &r = m_nfe.infRespTec;
    if (r.CNPJ.isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"infRespTec"_s);
    Node *p = node.get();
    p->AppendChild(GerarCampoCNPJ(u"#82"_s, r.CNPJ, 1058, true));
    campo(p, T::tcStr, u"#083"_s, u"xContato"_s, 2, 60, 1, r.xContato, u"Nome da pessoa a ser contatada"_s);
    campo(p, T::tcStr, u"#084"_s, u"email"_s, 6, 60, 1, r.email, u"Endereço de E-mail"_s);
    campo(p, T::tcStr, u"#085"_s, u"fone"_s, 7, 12, 1, r.fone, u"Telefone"_s);
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        campo(p, T::tcInt, u"#086"_s, u"idCSRT"_s, 2, 2, 1, IdCSRT,
              u"Identificador do código de segurança do responsável técnico"_s);
        campo(p, T::tcStr, u"#087"_s, u"hashCSRT"_s, 28, 28, 1, CalcularHashCSRT(CSRT, FpChaveNFe),
              u"Hash do token do código de segurança do responsável técnico"_s);
    }
    return node;
}

TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarProtNFe()
{
    const TProcNFe &pr = m_nfe.procNFe;
    NodePtr node = Document().CreateElement(u"protNFe"_s);
    node->SetAttribute(u"versao"_s, versaoTexto(m_nfe.infNFe.Versao));
    Node *inf = node->AddChild(u"infProt"_s);
    inf->AddChild(u"tpAmb"_s)->setText(TpAmbToStr(pr.tpAmb));
    inf->AddChild(u"verAplic"_s)->setText(pr.verAplic);
    inf->AddChild(u"chNFe"_s)->setText(pr.chNFe);
    inf->AddChild(u"dhRecbto"_s)->setText(dataHoraUTC(pr.dhRecbto));
    inf->AddChild(u"nProt"_s)->setText(pr.nProt);
    inf->AddChild(u"digVal"_s)->setText(pr.digVal);
    inf->AddChild(u"cStat"_s)->setText(QString::number(pr.cStat));
    inf->AddChild(u"xMotivo"_s)->setText(pr.xMotivo);
    return node;
}

} // namespace vx::nfe
