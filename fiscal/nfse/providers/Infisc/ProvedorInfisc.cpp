/*
 * Writes, sends and reads service invoices for a city system that has two layouts, 1.00 and 1.01,
 * chosen by one flag that the writer and the request builders consult. A note goes out through the
 * writer, is stripped to its bare NFS-e element, is joined to a request opened by inicio() and is
 * posted by the transport inside the SOAP element of its operation. The transport hands back just
 * the expected reply element, which the TratarRetorno methods read through lerResposta(). Queries
 * that bring whole notes load them into the provider's list, and LerDocumento() turns such XML
 * into the note's fields through LeitorInfisc. The writer's item totals and the provider's
 * m_situacao are shared state that has to be set before it is used.
 */
#include "fiscal/nfse/providers/Infisc/ProvedorInfisc.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ArquivosNFSe.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/DecimalDoFilho.h"
#include "fiscal/nfse/providers/comum/EscritaDoRps.h"
#include "fiscal/nfse/providers/comum/MembroABRASFv2.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"
#include "fiscal/nfse/providers/comum/TransporteSoapDaCidade.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

namespace vx::nfse {

namespace {

// The namespace of the system's service, of its messages and envelope; a
// city entry's "ProNameSpace"/"HomNameSpace" replaces it.
const QString kNameSpace = u"http://ws.pc.gif.com.br/"_s;

// Accepts a null parent, so calls can be nested: in no(no(n, "infNFSe"), "Id") a missing outer
// element gives null instead of a crash.
const TVIVoXmlNode *no(const TVIVoXmlNode *pai, const QString &nome) { return pai ? pai->Childrens().FindAnyNs(nome) : nullptr; }
QString filho(const TVIVoXmlNode *pai, const QString &nome) { return TextoDoFilho(pai, nome); }
Decimal decimal(const TVIVoXmlNode *pai, const QString &nome) { return DecimalDoFilho(pai, nome); }
// The first ten characters are the date, so a value that also carries a time still parses. A
// missing or malformed element gives an invalid QDate, which callers test before they build a
// QDateTime.
QDate data(const TVIVoXmlNode *pai, const QString &nome) { return QDate::fromString(filho(pai, nome).left(10), u"yyyy-MM-dd"_s); }
// Reads a timestamp written with either a T or a blank between date and time. Cutting at 19
// characters drops fractions and the zone offset: "2025-03-04T10:20:30-03:00" becomes 10:20:30 of
// that day, with no conversion. Text that doesn't parse gives a null QDateTime.
QDateTime dataHora(const TVIVoXmlNode *pai, const QString &nome)
{
    QString t = filho(pai, nome);
    t.replace(u'T', u' ');
    QDateTime d = QDateTime::fromString(t.left(19), u"yyyy-MM-dd HH:mm:ss"_s);
    return d.isValid() ? d : QDateTime();
}

// Brought to n characters: trimmed, zeros on the left, cut to n.
QString ajustar(const QString &t, int n) { return t.trimmed().rightJustified(n, u'0', true); }

// The nodes "NFS-e" of a reply, or "NFSe" where the system names them so.
std::vector<TVIVoXmlNode *> notasDe(const TVIVoXmlNode &raiz)
{
    // The second name is tried just when the first finds nothing, so the two are not mixed in one
    // list. An empty vector means that the reply has no notes directly under its root.
    std::vector<TVIVoXmlNode *> l = raiz.Childrens().FindAllAnyNs(u"NFS-e"_s);
    if (l.empty())
        l = raiz.Childrens().FindAllAnyNs(u"NFSe"_s);
    return l;
}

// ---------------------------------------------------------------- writer

class TNFSeW_Infisc : public TNFSeWClass
{
public:
    TNFSeW_Infisc(TVIVoNFSeProviderInfisc &p, TNFSe &n) : TNFSeWClass(p, n), m_p(p) {}

    // Builds the whole NFS-e document from the note and hands it to the base class's document. The
    // order of the appends is the order of the elements in the XML. Optional groups are decided
    // here by one field that shows they are filled, such as the street for the construction site
    // or the tax number for the carrier.
    bool GerarXml() override
    {
        Configuracao();
        LimparAlertas();
        resetDocument();
        // Read before any group is built, because the group methods choose element names, fields
        // and decimals by this flag.
        v101 = m_p.Versao101();
        NFSe.InfID.ID = NFSe.Numero;
        auto raiz = CriarElemento(u"NFS-e"_s);
        auto inf = CriarElemento(u"infNFSe"_s);
        inf->SetAttribute(u"versao"_s, m_p.ConfigWebServices.VersaoDados);
        inf->AppendChild(id());
        inf->AppendChild(prestador());
        inf->AppendChild(tomador());
        if (!NFSe.ConstrucaoCivil.Endereco.Endereco.isEmpty())
            inf->AppendChild(obra());
        if (!NFSe.Transportadora.xCpfCnpjTrans.isEmpty())
            inf->AppendChild(transportadora());
        // det() adds each item's tax base and ISS to these sums and total() writes them. They are
        // cleared before the item loop, so a second run of the same writer doesn't add to the
        // first, and total() has to come after the loop.
        totBC = totISS = Decimal();
        // Going over the limit raises an alert but doesn't stop the writing: the loop below still
        // writes the items past 999.
        if (NFSe.Servico.ItemServico.Count() > 999)
            AdicionarAlerta(u"#54"_s, u"det"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 999"_s);
        for (int i = 0; i < NFSe.Servico.ItemServico.Count(); ++i)
            inf->AppendChild(det(i));
        // Expenses go out just in layout 1.01; in 1.00 the ones in the note are not written.
        if (v101 && NFSe.Despesa.Count() > 0)
            inf->AppendChild(despesas());
        inf->AppendChild(total());
        if (NFSe.CondicaoPagamento.Parcelas.Count() > 0)
            inf->AppendChild(cobranca());
        // Layout 1.00 has one observation field, so the free text is cut to its first 100
        // characters. A text made of blanks writes no group.
        if (!v101 && !NFSe.OutrasInformacoes.trimmed().isEmpty()) {
            auto o = CriarElemento(u"Observacoes"_s);
            o->AppendChild(c(T::tcStr, u"xinf"_s, 1, 100, 1, NFSe.OutrasInformacoes.left(100)));
            inf->AppendChild(std::move(o));
        }
        // Layout 1.01 spreads the free text over repeated infAdic elements, one for each piece
        // from PedacosDoTexto(). The reader joins them again in document order, so they have to be
        // appended in the order of the list.
        if (v101) {
            inf->AppendChild(c(T::tcStr, u"infAdicLT"_s, 1, 100, 1, QString::number(NFSe.Servico.MunicipioIncidencia)));
            for (const QString &p : TVIVoNFSeProviderInfisc::PedacosDoTexto(NFSe.OutrasInformacoes))
                inf->AppendChild(c(T::tcStr, u"infAdic"_s, 1, 100, 1, p));
            inf->AppendChild(c(T::tcStr, u"infAdicAT"_s, 1, 1, 1, NFSe.infAdicAT == TnfseSimNao::snSim ? u"1"_s : u"0"_s));
        }
        raiz->AppendChild(std::move(inf));
        Document().setRoot(std::move(raiz));
        return true;
    }

private:
    using T = TVIVoTipoCampo;
    // Shortens the calls below: each field goes to GerarCampo with the same alert code "#1", and
    // the caller gives type, tag, the minimum and maximum, the occurrence argument and the value.
    std::unique_ptr<TVIVoXmlNode> c(T tipo, const QString &tag, int min, int max, int oc, const QVariant &v)
    {
        return GerarCampo(tipo, u"#1"_s, tag, min, max, oc, v);
    }
    // Wraps a Decimal so that c() can take text, integers and amounts through its one QVariant
    // parameter.
    static QVariant d(const Decimal &v) { return QVariant::fromValue(v); }
    // Either sign is enough, the special regime or the option flag. det() turns the answer into
    // the occurrence argument of the ISS base, rate and amount.
    bool simples() const
    {
        return NFSe.RegimeEspecialTributacao == TnfseRegimeEspecialTributacao::retSimplesNacional ||
               NFSe.OptanteSimplesNacional == TnfseSimNao::snSim;
    }

    // Builds the identification group. The fields down to tpEmis serve both layouts, apart from
    // natOp and cMunFG, which belong to 1.00; after them 1.00 leaves early and the rest is for
    // 1.01.
    std::unique_ptr<TVIVoXmlNode> id()
    {
        auto g = CriarElemento(u"Id"_s);
        g->AppendChild(c(T::tcInt, u"cNFS-e"_s, 1, 9, 1, NFSe.cNFSe));
        if (!v101)
            g->AppendChild(c(T::tcStr, u"natOp"_s, 1, 50, 1, NaturezaOperacaoToStr(NFSe.NaturezaOperacao)));
        g->AppendChild(c(T::tcStr, u"mod"_s, 1, 2, 1, NFSe.ModeloNFSe));
        g->AppendChild(c(T::tcStr, u"serie"_s, 1, 2, 1, NFSe.SeriePrestacao));
        g->AppendChild(c(T::tcStr, u"nNFS-e"_s, 1, 9, 1, NFSe.Numero));
        g->AppendChild(c(T::tcStr, u"dEmi"_s, 1, 10, 1, NFSe.DataEmissao.toString(u"yyyy-MM-dd"_s)));
        g->AppendChild(c(T::tcStr, u"hEmi"_s, 1, 10, 1, NFSe.DataEmissao.toString(u"HH:mm"_s)));
        g->AppendChild(c(T::tcStr, u"tpNF"_s, 1, 1, 1, u"1"_s));
        if (!v101)
            g->AppendChild(c(T::tcStr, u"cMunFG"_s, 1, 7, 1, NFSe.Servico.CodigoMunicipio));
        const TDadosPrestador &p = NFSe.Prestador;
        // The key is worked out again from the note's own fields and stored in the note, replacing
        // a refNF it may already hold. It depends on the provider's state and tax number, the
        // model, series and number, and cNFSe.
        NFSe.refNF = TVIVoNFSeProviderInfisc::ChaveDeReferencia(p.Endereco.UF, p.IdentificacaoPrestador.CpfCnpj,
                                                                 NFSe.ModeloNFSe, NFSe.SeriePrestacao, NFSe.Numero, NFSe.cNFSe);
        // An empty key means that the state has no code. Here that is an alert and writing goes
        // on; PrepararEmitir() checks the same condition beforehand and refuses the send.
        if (NFSe.refNF.isEmpty())
            AdicionarAlerta(u"#1"_s, u"refNF"_s, {}, u"UF do prestador desconhecida: %1"_s.arg(p.Endereco.UF));
        g->AppendChild(c(T::tcStr, u"refNF"_s, 1, 39, 1, NFSe.refNF));
        g->AppendChild(c(T::tcStr, u"tpImp"_s, 1, 1, 1, u"1"_s));
        g->AppendChild(c(T::tcStr, u"tpEmis"_s, 1, 1, 1, NFSe.TipoEmissao == TTipoEmissao::teNormalNFSe ? u"N"_s : u"C"_s));
        // Layout 1.00 ends its identification here with a fixed "N". Fields added below this
        // return reach just 1.01.
        if (!v101) {
            g->AppendChild(c(T::tcStr, u"anulada"_s, 1, 1, 1, u"N"_s));
            return g;
        }
        g->AppendChild(c(T::tcStr, u"cancelada"_s, 1, 1, 1, NFSe.StatusRps == TStatusRPS::srCancelado ? u"S"_s : u"N"_s));
        // The stub position goes as 1 for the header, 2 for the footer and 0 for other values.
        g->AppendChild(c(T::tcStr, u"canhoto"_s, 1, 1, 1,
                         NFSe.Canhoto == TnfseCanhoto::tcCabecalho ? u"1"_s
                         : NFSe.Canhoto == TnfseCanhoto::tcRodape  ? u"2"_s
                                                                   : u"0"_s));
        g->AppendChild(c(T::tcStr, u"ambienteEmi"_s, 1, 1, 1, NFSe.Producao == TnfseSimNao::snSim ? u"1"_s : u"2"_s));
        g->AppendChild(c(T::tcStr, u"formaEmi"_s, 1, 1, 1, u"2"_s));
        g->AppendChild(c(T::tcStr, u"empreitadaGlobal"_s, 1, 1, 1,
                         NFSe.EmpreitadaGlobal == TEmpreitadaGlobal::EgConstrucaoCivil ? u"1"_s : u"2"_s));
        g->AppendChild(c(T::tcInt, u"codRPS"_s, 0, 1, 0, NFSe.id_sis_legado));
        g->AppendChild(c(T::tcStr, u"rps"_s, 0, 1, 0, NFSe.IdentificacaoRps.Numero));
        g->AppendChild(c(T::tcStr, u"serierps"_s, 0, 1, 0, NFSe.IdentificacaoRps.Serie));
        // A date never set goes out, never as the zero date 1899-12-30.
        if (NFSe.DataEmissaoRps.isValid())
            g->AppendChild(c(T::tcStr, u"dataEmissaoRpsPapel"_s, 0, 1, 0, NFSe.DataEmissaoRps.toString(u"yyyy-MM-dd"_s)));
        g->AppendChild(c(T::tcStr, u"enviarEmail"_s, 0, 1, 0, u"N"_s));
        // The place-of-service fields start on 1 January 2026 in production and apply at once to a
        // note not marked as production. With Producao set to snSim, a provider clock at
        // 2025-12-31 leaves them out and one at 2026-01-01 writes them. The clock comes from the
        // provider's Agora(), not from the issue date.
        const bool regra2026 = NFSe.Producao == TnfseSimNao::snNao || m_p.Agora().date() >= QDate(2026, 1, 1);
        if (regra2026) {
            // The provider's own city code is used as the place, and without one the element is
            // left out; the country code is written in both cases.
            if (!p.Endereco.CodigoMunicipio.isEmpty())
                g->AppendChild(c(T::tcStr, u"cLocPrestacao"_s, 1, 15, 1, p.Endereco.CodigoMunicipio));
            g->AppendChild(c(T::tcInt, u"cPaisPrestacao"_s, 1, 4, 1, p.Endereco.CodigoPais));
        }
        return g;
    }

    // Called when the construction site has a street. The address fields are passed with
    // occurrence 1 and the four registration numbers at the end with occurrence 0.
    std::unique_ptr<TVIVoXmlNode> obra()
    {
        const TDadosConstrucaoCivil &o = NFSe.ConstrucaoCivil;
        const TEndereco &e = o.Endereco;
        auto g = CriarElemento(u"dadosDaObra"_s);
        g->AppendChild(c(T::tcStr, u"xLogObra"_s, 1, 100, 1, e.Endereco));
        g->AppendChild(c(T::tcStr, u"xComplObra"_s, 1, 100, 1, e.Complemento));
        g->AppendChild(c(T::tcStr, u"vNumeroObra"_s, 1, 6, 1, e.Numero));
        g->AppendChild(c(T::tcStr, u"xBairroObra"_s, 1, 100, 1, e.Bairro));
        g->AppendChild(c(T::tcStr, u"xCepObra"_s, 1, 8, 1, e.CEP));
        g->AppendChild(c(T::tcStr, u"cCidadeObra"_s, 1, 7, 1, e.CodigoMunicipio));
        g->AppendChild(c(T::tcStr, u"xCidadeObra"_s, 1, 60, 1, e.xMunicipio));
        g->AppendChild(c(T::tcStr, u"xUfObra"_s, 1, 2, 1, e.UF));
        g->AppendChild(c(T::tcInt, u"cPaisObra"_s, 1, 10, 1, e.CodigoPais));
        g->AppendChild(c(T::tcStr, u"xPaisObra"_s, 1, 100, 1, e.xPais));
        g->AppendChild(c(T::tcStr, u"numeroArt"_s, 1, 12, 0, o.Art));
        g->AppendChild(c(T::tcStr, u"numeroCei"_s, 1, 12, 0, o.nCei));
        g->AppendChild(c(T::tcStr, u"numeroProj"_s, 1, 15, 0, o.nProj));
        g->AppendChild(c(T::tcStr, u"numeroMatri"_s, 1, 15, 0, o.nMatri));
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> transportadora()
    {
        const TDadosTransportadora &t = NFSe.Transportadora;
        auto g = CriarElemento(u"transportadora"_s);
        g->AppendChild(c(T::tcStr, u"xNomeTrans"_s, 1, 100, 1, t.xNomeTrans));
        g->AppendChild(c(T::tcStr, u"xCpfCnpjTrans"_s, 1, 14, 1, t.xCpfCnpjTrans));
        g->AppendChild(c(T::tcStr, u"xInscEstTrans"_s, 1, 15, 1, t.xInscEstTrans));
        g->AppendChild(c(T::tcStr, u"xPlacaTrans"_s, 1, 7, 1, t.xPlacaTrans));
        g->AppendChild(c(T::tcStr, u"xEndTrans"_s, 1, 100, 1, t.xEndTrans));
        g->AppendChild(c(T::tcInt, u"cMunTrans"_s, 1, 7, 1, t.cMunTrans));
        g->AppendChild(c(T::tcStr, u"xMunTrans"_s, 1, 60, 1, t.xMunTrans));
        g->AppendChild(c(T::tcStr, u"xUfTrans"_s, 1, 2, 1, t.xUFTrans));
        g->AppendChild(c(T::tcInt, u"cPaisTrans"_s, 1, 4, 1, t.cPaisTrans));
        g->AppendChild(c(T::tcStr, u"xPaisTrans"_s, 1, 100, 1, t.xPaisTrans));
        // Freight is 1 when the taker pays and 0 for other values; the reader maps 1 back to the
        // taker and the rest to the provider.
        g->AppendChild(c(T::tcInt, u"vTipoFreteTrans"_s, 1, 1, 1, t.vTipoFreteTrans == TnfseFrete::tfTomador ? 1 : 0));
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> despesas()
    {
        auto g = CriarElemento(u"despesas"_s);
        // As with the items, passing 999 raises an alert and the whole list is still written.
        if (NFSe.Despesa.Count() > 999)
            AdicionarAlerta(u"#54"_s, u"despesa"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 999"_s);
        for (int i = 0; i < NFSe.Despesa.Count(); ++i) {
            const TDespesaCollectionItem &d0 = NFSe.Despesa.Items(i);
            auto e = CriarElemento(u"despesa"_s);
            e->AppendChild(c(T::tcStr, u"nItemDesp"_s, 1, 100, 1, d0.nItemDesp));
            e->AppendChild(c(T::tcStr, u"xDesp"_s, 1, 100, 1, d0.xDesp));
            // An unset date is passed as empty text, so no formatted date is made up for it.
            e->AppendChild(c(T::tcStr, u"dDesp"_s, 1, 15, 1, d0.dDesp.isValid() ? d0.dDesp.toString(u"yyyy-MM-dd"_s) : QString()));
            e->AppendChild(c(T::tcDe2, u"vDesp"_s, 1, 15, 1, d(d0.vDesp)));
            g->AppendChild(std::move(e));
        }
        return g;
    }

    // Writes the issuer under a name that depends on the layout, prest in 1.01 and emit in 1.00.
    // The reader looks for both names, so a change here has to be made there too.
    std::unique_ptr<TVIVoXmlNode> prestador()
    {
        const TDadosPrestador &p = NFSe.Prestador;
        auto g = CriarElemento(v101 ? u"prest"_s : u"emit"_s);
        g->AppendChild(c(T::tcStr, u"CNPJ"_s, 1, 14, 1, p.IdentificacaoPrestador.CpfCnpj));
        g->AppendChild(c(T::tcStr, u"xNome"_s, 1, 100, 1, p.RazaoSocial));
        g->AppendChild(c(T::tcStr, u"xFant"_s, 1, 60, 0, p.NomeFantasia));
        g->AppendChild(c(T::tcStr, u"IM"_s, 1, 15, 1, p.IdentificacaoPrestador.InscricaoMunicipal));
        if (v101) {
            g->AppendChild(c(T::tcStr, u"xEmail"_s, 1, 50, 0, p.Contato.Email));
            g->AppendChild(c(T::tcStr, u"xSite"_s, 1, 50, 0, p.Contato.xSite));
        }
        auto e = CriarElemento(u"end"_s);
        const TEndereco &a = p.Endereco;
        e->AppendChild(c(T::tcStr, u"xLgr"_s, 1, 100, 1, a.Endereco));
        e->AppendChild(c(T::tcStr, u"nro"_s, 1, 15, 1, a.Numero));
        e->AppendChild(c(T::tcStr, u"xCpl"_s, 1, 100, 0, a.Complemento));
        e->AppendChild(c(T::tcStr, u"xBairro"_s, 1, 100, 1, a.Bairro));
        e->AppendChild(c(T::tcStr, u"cMun"_s, 1, 7, 1, a.CodigoMunicipio));
        e->AppendChild(c(T::tcStr, u"xMun"_s, 1, 60, 1, a.xMunicipio));
        e->AppendChild(c(T::tcStr, u"UF"_s, 1, 2, 1, a.UF));
        e->AppendChild(c(T::tcStr, u"CEP"_s, 1, 8, 1, a.CEP));
        e->AppendChild(c(T::tcInt, u"cPais"_s, 1, 10, 1, a.CodigoPais));
        e->AppendChild(c(T::tcStr, u"xPais"_s, 1, 100, 1, a.xPais));
        g->AppendChild(std::move(e));
        g->AppendChild(c(T::tcStr, u"fone"_s, 1, 100, 1, p.Contato.Telefone));
        g->AppendChild(c(T::tcStr, u"IE"_s, 1, 15, 0, p.IdentificacaoPrestador.InscricaoEstadual));
        using R = TnfseRegimeEspecialTributacao;
        const R r = NFSe.RegimeEspecialTributacao;
        // Three codes stand for the whole set of regimes: none, real profit and presumed profit
        // give 3, the micro or small company gives 2, and the remaining values give 1. The reader
        // turns 3 into real profit, so a note written with presumed profit comes back as real
        // profit.
        const QString regime = r == R::retNenhum || r == R::retLucroReal || r == R::retLucroPresumido ? u"3"_s
                               : r == R::retMicroempresarioEmpresaPP                                ? u"2"_s
                                                                                                    : u"1"_s;
        g->AppendChild(c(T::tcStr, u"regimeTrib"_s, 1, 1, 1, regime));
        return g;
    }

    std::unique_ptr<TVIVoXmlNode> tomador()
    {
        const TDadosTomador &t = NFSe.Tomador;
        auto g = CriarElemento(u"TomS"_s);
        const QString doc = t.IdentificacaoTomador.CpfCnpj;
        // The length alone picks the element: exactly 11 characters go out as CPF, and other
        // lengths go out as CNPJ. The count is made on the text as stored, so punctuation would
        // count as characters.
        if (doc.size() == 11)
            g->AppendChild(c(T::tcStr, u"CPF"_s, 1, 11, 1, doc));
        else
            g->AppendChild(c(T::tcStr, u"CNPJ"_s, 1, 14, 1, doc));
        g->AppendChild(c(T::tcStr, u"xNome"_s, 1, 100, 0, t.RazaoSocial));
        // The address group depends on the street; without one, city, state and postal code are
        // left out as well.
        if (!t.Endereco.Endereco.isEmpty()) {
            auto e = CriarElemento(u"ender"_s);
            const TEndereco &a = t.Endereco;
            e->AppendChild(c(T::tcStr, u"xLgr"_s, 1, 100, 0, a.Endereco));
            e->AppendChild(c(T::tcStr, u"nro"_s, 1, 15, 0, a.Numero));
            e->AppendChild(c(T::tcStr, u"xCpl"_s, 1, 100, 0, a.Complemento));
            e->AppendChild(c(T::tcStr, u"xBairro"_s, 1, 100, 0, a.Bairro));
            e->AppendChild(c(T::tcStr, u"cMun"_s, 1, 7, 0, a.CodigoMunicipio));
            e->AppendChild(c(T::tcStr, u"xMun"_s, 1, 60, 0, a.xMunicipio));
            e->AppendChild(c(T::tcStr, u"UF"_s, 1, 2, 0, a.UF));
            e->AppendChild(c(T::tcStr, u"CEP"_s, 1, 8, 0, a.CEP));
            e->AppendChild(c(T::tcInt, u"cPais"_s, 1, 10, 0, 1058));
            e->AppendChild(c(T::tcStr, u"xPais"_s, 1, 100, 0, u"Brasil"_s));
            g->AppendChild(std::move(e));
        }
        g->AppendChild(c(T::tcStr, u"xEmail"_s, 1, 100, 0, t.Contato.Email));
        g->AppendChild(c(T::tcStr, u"IE"_s, 1, 15, 0, t.IdentificacaoTomador.InscricaoEstadual));
        g->AppendChild(c(T::tcStr, u"IM"_s, 1, 15, 0, t.IdentificacaoTomador.InscricaoMunicipal));
        g->AppendChild(c(T::tcStr, u"fone"_s, 1, 100, 0, t.Contato.Telefone));
        // Layout 1.00 names the city of incidence in words, as name, hyphen and state, looked up
        // from its numeric code. A code of zero means that no city is set and skips the element.
        if (!v101 && NFSe.Servico.MunicipioIncidencia != 0) {
            QString uf;
            const QString nome = ObterNomeMunicipioUF(NFSe.Servico.MunicipioIncidencia, uf);
            g->AppendChild(c(T::tcStr, u"Praca"_s, 1, 60, 1, nome + u'-' + uf));
        }
        return g;
    }

    // Writes one service item: its number and serv group, then the tax-substitution group, then
    // the tax-reform group. It also adds to the sums that total() writes, so it has to run exactly
    // once for each item.
    std::unique_ptr<TVIVoXmlNode> det(int i)
    {
        const TItemServicoCollectionItem &it = NFSe.Servico.ItemServico.Items(i);
        auto g = CriarElemento(u"det"_s);
        // Items are numbered from 1 while the list index starts at 0.
        g->AppendChild(c(T::tcStr, u"nItem"_s, 1, 2, 1, QString::number(i + 1)));
        auto s = CriarElemento(u"serv"_s);
        // This becomes the occurrence argument of vBCISS, pISS and vISS: 1 for a Simples Nacional
        // provider and 0 otherwise.
        const int sn = simples() ? 1 : 0;
        s->AppendChild(c(T::tcStr, u"cServ"_s, 1, 2, 1, it.CodServ));
        if (v101)
            s->AppendChild(c(T::tcStr, u"cLCServ"_s, 1, 2, 1, it.CodLCServ));
        // The service-list class is joined to the description when there is one: "Consultoria"
        // with class 17.01 becomes "Consultoria (Class.: 17.01)". Without a class the description
        // goes alone.
        s->AppendChild(c(T::tcStr, u"xServ"_s, 1, 12, 1,
                         it.ItemListaServico.isEmpty() ? it.Descricao
                                                       : it.Descricao + u" (Class.: "_s + it.ItemListaServico + u')'));
        if (v101) {
            s->AppendChild(c(T::tcStr, u"localTributacao"_s, 1, 4, 1, QString::number(NFSe.Servico.MunicipioIncidencia)));
            s->AppendChild(c(T::tcStr, u"localVerifResServ"_s, 1, 4, 1, u"1"_s));
        }
        s->AppendChild(c(T::tcStr, u"uTrib"_s, 1, 6, 1, it.Unidade));
        s->AppendChild(c(T::tcDe2, u"qTrib"_s, 1, 15, 1, d(it.Quantidade)));
        // The unit price is passed with the four-decimal type in 1.01 and the three-decimal type
        // in 1.00.
        s->AppendChild(c(v101 ? T::tcDe4 : T::tcDe3, u"vUnit"_s, 1, 15, 1, d(it.ValorUnitario)));
        s->AppendChild(c(T::tcDe2, u"vServ"_s, 1, 15, 0, d(it.ValorTotal)));
        s->AppendChild(c(T::tcDe2, u"vDesc"_s, 1, 15, 0, d(it.DescontoIncondicionado)));
        if (v101)
            s->AppendChild(c(T::tcDe2, u"vDed"_s, 1, 15, 0, d(it.ValorDeducoes)));
        // With tax substitution the plain ISS base is left out of serv; in 1.01 it goes as vBCST
        // in the ISSST group below, and the reader takes it from there.
        if (it.ValorISSST == Decimal())
            s->AppendChild(c(T::tcDe2, u"vBCISS"_s, 1, 15, sn, d(it.BaseCalculo)));
        s->AppendChild(c(T::tcDe2, u"pISS"_s, 1, 15, sn, d(it.Aliquota)));
        s->AppendChild(c(T::tcDe2, u"vISS"_s, 1, 15, sn, d(it.ValorISS)));
        // The sums take the item's values even when vBCISS was left out above.
        totBC += it.BaseCalculo;
        totISS += it.ValorISS;
        s->AppendChild(c(T::tcDe2, u"pRed"_s, 1, 15, 0, d(it.AliqReducao)));
        s->AppendChild(c(T::tcDe2, u"vRed"_s, 1, 15, 0, d(it.ValorReducao)));
        const Decimal zero;
        // Writes a withheld tax in the 1.01 form: base, rate and amount, in that order.
        auto tres = [&](const char16_t *bc, const char16_t *p, const char16_t *v, const Decimal &a, const Decimal &b,
                        const Decimal &x) {
            s->AppendChild(c(T::tcDe2, QString::fromUtf16(bc), 1, 15, 1, d(a)));
            s->AppendChild(c(T::tcDe2, QString::fromUtf16(p), 1, 15, 1, d(b)));
            s->AppendChild(c(T::tcDe2, QString::fromUtf16(v), 1, 15, 1, d(x)));
        };
        // Writes a withheld tax in the 1.00 form, a caption followed by the amount.
        auto par = [&](const char16_t *x, const QString &texto, const char16_t *v, const Decimal &valor) {
            s->AppendChild(c(T::tcStr, QString::fromUtf16(x), 1, 100, 1, texto));
            s->AppendChild(c(T::tcDe2, QString::fromUtf16(v), 1, 15, 1, d(valor)));
        };
        // INSS has the same amount element in both layouts; 1.01 puts the base and the rate before
        // it.
        if (it.ValorINSS > zero) {
            if (v101) {
                s->AppendChild(c(T::tcDe2, u"vBCINSS"_s, 1, 15, 1, d(it.ValorBCINSS)));
                s->AppendChild(c(T::tcDe2, u"pRetINSS"_s, 1, 15, 1, d(it.AliqRetINSS)));
            }
            s->AppendChild(c(T::tcDe2, u"vRetINSS"_s, 1, 15, 1, d(it.ValorINSS)));
        }
        // The amount element is vRetIR in 1.01 and vRetIRF in 1.00, which is why the reader tries
        // both names.
        if (it.ValorIRRF > zero) {
            if (v101)
                tres(u"vBCRetIR", u"pRetIR", u"vRetIR", it.ValorBCRetIRRF, it.AliqRetIRRF, it.ValorIRRF);
            else
                par(u"xRetIRF", u"Retenção IRRF"_s, u"vRetIRF", it.ValorIRRF);
        }
        // The same three taxes go out in either layout when their amount is above zero, but under
        // different element names. A renamed element has to be changed in the reader's det() as
        // well.
        if (v101) {
            if (it.ValorCOFINS > zero)
                tres(u"vBCCOFINS", u"pRetCOFINS", u"vRetCOFINS", it.ValorBCCOFINS, it.AliqRetCOFINS, it.ValorCOFINS);
            if (it.ValorCSLL > zero)
                tres(u"vBCCSLL", u"pRetCSLL", u"vRetCSLL", it.ValorBCCSLL, it.AliqRetCSLL, it.ValorCSLL);
            if (it.ValorPIS > zero)
                tres(u"vBCPISPASEP", u"pRetPISPASEP", u"vRetPISPASEP", it.ValorBCPIS, it.AliqRetPIS, it.ValorPIS);
        } else {
            if (it.ValorPIS > zero)
                par(u"xRetLei10833-PIS-PASEP", u"Retenção PIS"_s, u"vRetLei10833-PIS-PASEP", it.ValorPIS);
            if (it.ValorCOFINS > zero)
                par(u"xRetLei10833-COFINS", u"Retenção COFINS"_s, u"vRetLei10833-COFINS", it.ValorCOFINS);
            if (it.ValorCSLL > zero)
                par(u"xRetLei10833-CSLL", u"Retenção CSLL"_s, u"vRetLei10833-CSLL", it.ValorCSLL);
        }
        s->AppendChild(c(T::tcDe2, u"totalAproxTribServ"_s, 1, 15, 1, d(it.totalAproxTribServ)));
        // The marker goes out when at least one of PIS and COFINS is withheld; CSLL alone doesn't
        // bring it.
        if (v101 && (it.ValorPIS > zero || it.ValorCOFINS > zero))
            s->AppendChild(c(T::tcStr, u"tpRetPisCofins"_s, 1, 1, 1, u"1"_s));
        s->AppendChild(c(T::tcStr, u"cNBS"_s, 9, 9, 0, NFSe.Servico.CodigoNBS));
        g->AppendChild(std::move(s));
        // A separate group that sits beside serv, not inside it. Layout 1.00 gives just the
        // amount, while 1.01 puts a zero reduction, the base and the rate before it.
        if (it.ValorISSST > zero) {
            auto st = CriarElemento(u"ISSST"_s);
            if (v101) {
                st->AppendChild(c(T::tcDe2, u"vRedBCST"_s, 1, 15, 1, d(Decimal())));
                st->AppendChild(c(T::tcDe2, u"vBCST"_s, 1, 15, 0, d(it.BaseCalculo)));
                st->AppendChild(c(T::tcDe2, u"pISSST"_s, 1, 5, 0, d(it.AliqISSST)));
            }
            st->AppendChild(c(T::tcDe2, u"vISSST"_s, 1, 15, 0, d(it.ValorISSST)));
            g->AppendChild(std::move(st));
        }
        const TIBSCBSDPS &ib = NFSe.IBSCBS;
        // The tax-reform data belongs to the note, not to the item, so each det carries the same
        // group. One filled field among the recipient's name, the operation indicator, the
        // property code and the two postal codes is enough to write it.
        if (!ib.dest.xNome.isEmpty() || !ib.cIndOp.isEmpty() || !ib.imovel.cCIB.isEmpty() ||
            !ib.imovel.ender.CEP.isEmpty() || !ib.imovel.ender.endExt.cEndPost.isEmpty())
            g->AppendChild(GerarXMLIBSCBSDPS(ib));
        return g;
    }

    // Writes the note's totals. Most amounts come from the note's Valores, but the normal ISS base
    // and tax come from the sums that det() gathered, so they agree with the items and not with
    // the totals kept in the note.
    std::unique_ptr<TVIVoXmlNode> total()
    {
        const TValores &v = NFSe.Servico.Valores;
        auto g = CriarElemento(u"total"_s);
        if (!v101)
            g->AppendChild(c(T::tcDe2, u"vReemb"_s, 1, 15, 1, d(Decimal())));
        g->AppendChild(c(T::tcDe2, u"vServ"_s, 1, 15, 0, d(v.ValorServicos)));
        g->AppendChild(c(T::tcDe2, u"vDesc"_s, 1, 15, 0, d(v.DescontoIncondicionado)));
        if (!v101)
            g->AppendChild(c(T::tcDe2, u"vOutro"_s, 1, 15, 0, d(v.OutrosDescontos)));
        g->AppendChild(c(T::tcDe2, u"vtNF"_s, 1, 15, 1, d(v.ValorServicos)));
        g->AppendChild(c(T::tcDe2, u"vtLiq"_s, 1, 15, 1, d(v.ValorLiquidoNfse)));
        g->AppendChild(c(T::tcDe2, u"totalAproxTrib"_s, 1, 15, 0, d(v.totalAproxTrib)));
        // The Ret group appears when the five federal withholdings add up to more than zero, and
        // inside it just the taxes above zero are listed.
        if (v.ValorIr + v.ValorPis + v.ValorCofins + v.ValorCsll + v.ValorInss > Decimal()) {
            auto r = CriarElemento(u"Ret"_s);
            // Columns: the caption's element, the caption, the amount's element and the amount.
            // With income tax of 15.00 and the rest at zero, 1.00 writes xRetIRF and vRetIR, while
            // 1.01 writes vRetIR alone.
            const std::tuple<const char16_t *, const char16_t *, const char16_t *, Decimal> ret[] = {
                {u"xRetIRF", u"Retenção IRRF", u"vRetIR", v.ValorIr},
                {u"xRetLei10833-PIS-PASEP", u"Retenção PIS", u"vRetPISPASEP", v.ValorPis},
                {u"xRetLei10833-COFINS", u"Retenção COFINS", u"vRetCOFINS", v.ValorCofins},
                {u"xRetLei10833-CSLL", u"Retenção CSLL", u"vRetCSLL", v.ValorCsll},
                {u"xRetINSS", u"Retenção INSS", u"vRetINSS", v.ValorInss}};
            for (const auto &[x, texto, tag, valor] : ret) {
                if (!(valor > Decimal()))
                    continue;
                if (!v101)
                    r->AppendChild(c(T::tcStr, QString::fromUtf16(x), 1, 100, 1, QString::fromUtf16(texto)));
                r->AppendChild(c(T::tcDe2, QString::fromUtf16(tag), 1, 15, 1, d(valor)));
            }
            g->AppendChild(std::move(r));
        }
        if (v101)
            g->AppendChild(c(T::tcDe2, u"vtLiqFaturas"_s, 1, 15, 0, d(v.ValorLiquidoNfse)));
        auto iss = CriarElemento(u"ISS"_s);
        // The tax situation chooses the pair of fields. Normal taxation uses the item sums;
        // withholding uses the full service value as the base and the withheld ISS as the tax. In
        // another situation the ISS element is written empty.
        if (v.IssRetido == TnfseSituacaoTributaria::stNormal) {
            iss->AppendChild(c(T::tcDe2, u"vBCISS"_s, 1, 15, 0, d(totBC)));
            iss->AppendChild(c(T::tcDe2, u"vISS"_s, 1, 15, 0, d(totISS)));
        } else if (v.IssRetido == TnfseSituacaoTributaria::stRetencao) {
            iss->AppendChild(c(T::tcDe2, u"vBCSTISS"_s, 1, 15, 0, d(v.ValorServicos)));
            iss->AppendChild(c(T::tcDe2, u"vSTISS"_s, 1, 15, 0, d(v.ValorIssRetido)));
        }
        g->AppendChild(std::move(iss));
        return g;
    }

    // Writes the instalments, as faturas and fat in 1.01 or as cobr and dup in 1.00. The 1.01 form
    // also numbers them from 1, and the 1.00 form ends each one with a fixed bBol of 2.
    std::unique_ptr<TVIVoXmlNode> cobranca()
    {
        const TParcelasCollection &ps = NFSe.CondicaoPagamento.Parcelas;
        auto g = CriarElemento(v101 ? u"faturas"_s : u"cobr"_s);
        if (ps.Count() > 999)
            AdicionarAlerta(u"#54"_s, u"fat"_s, {}, u"Número de ocorrências maior que o máximo permitido - Máximo 999"_s);
        for (int i = 0; i < ps.Count(); ++i) {
            const TParcelasCollectionItem &p = ps.Items(i);
            auto e = CriarElemento(v101 ? u"fat"_s : u"dup"_s);
            if (v101) {
                e->AppendChild(c(T::tcStr, u"nItem"_s, 1, 9, 1, QString::number(i + 1)));
                e->AppendChild(c(T::tcStr, u"nFat"_s, 1, 9, 1, p.Parcela));
            } else {
                e->AppendChild(c(T::tcStr, u"nDup"_s, 1, 9, 1, p.Parcela));
            }
            e->AppendChild(c(T::tcStr, u"dVenc"_s, 1, 10, 1, p.DataVencimento.toString(u"yyyy-MM-dd"_s)));
            e->AppendChild(c(T::tcDe2, v101 ? u"vFat"_s : u"vDup"_s, 1, 15, 1, d(p.Valor)));
            if (!v101)
                e->AppendChild(c(T::tcStr, u"bBol"_s, 1, 1, 1, u"2"_s));
            g->AppendChild(std::move(e));
        }
        return g;
    }

    // A reference to the provider that created the writer, asked for the layout, the data version
    // and the clock; it has to outlive the writer.
    TVIVoNFSeProviderInfisc &m_p;
    bool v101 = false;
    // Running sums for one document, cleared in GerarXml(), raised in det() and written in
    // total().
    Decimal totBC, totISS;
};

// ---------------------------------------------------------------- reader

class LeitorInfisc
{
public:
    // Keeps references to the base reader and to the note being filled, so both have to outlive
    // this object. The break marker is copied.
    LeitorInfisc(TNFSeRClass &base, TNFSe &n, const QString &quebra) : m_base(base), n(n), m_quebra(quebra) {}

    // Fills the note from the parsed XML. The caller passes the parent of NFS-e, or of infNFSe
    // when that comes without a wrapper. If neither is a direct child, it returns and leaves the
    // note as it was, without an error.
    void ler(const TVIVoXmlNode &raiz)
    {
        const TVIVoXmlNode *g = no(&raiz, u"NFS-e"_s);
        if (!g)
            g = no(&raiz, u"infNFSe"_s);
        if (!g)
            return;
        // A wrapper holding "NFS-e": its group is one level further.
        if (g->LocalName() == u"NFS-e"_s)
            if (const TVIVoXmlNode *inf = no(g, u"infNFSe"_s))
                g = inf;
        if (const auto *e = no(g, u"Id"_s))
            id(*e);
        // The issuer is emit in layout 1.00 and prest in 1.01; the first one found is read.
        const TVIVoXmlNode *p = no(g, u"emit"_s);
        if (!p)
            p = no(g, u"prest"_s);
        if (p)
            prestador(*p);
        if (const auto *e = no(g, u"TomS"_s))
            tomador(*e);
        // Zero means "not found yet" for det(), which keeps the first non-zero city it meets.
        // Without this reset a value already in the note would block the one in the XML.
        n.Servico.MunicipioIncidencia = 0;
        for (const TVIVoXmlNode *e : g->Childrens().FindAllAnyNs(u"det"_s))
            det(*e);
        if (const auto *e = no(g, u"dadosDaObra"_s))
            obra(*e);
        if (const auto *e = no(g, u"total"_s))
            total(*e);
        // The written form holds one "despesa" per expense inside "despesas";
        // a "despesas" element with the fields is one expense itself.
        for (const TVIVoXmlNode *ds : g->Childrens().FindAllAnyNs(u"despesas"_s)) {
            std::vector<TVIVoXmlNode *> lista = ds->Childrens().FindAllAnyNs(u"despesa"_s);
            // The cast just fits the element into the list's non-const type; the loop below reads
            // it through a const pointer.
            if (lista.empty())
                lista.push_back(const_cast<TVIVoXmlNode *>(ds));
            for (const TVIVoXmlNode *x : lista) {
                TDespesaCollectionItem &i = n.Despesa.New();
                i.nItemDesp = filho(x, u"nItemDesp"_s);
                i.xDesp = filho(x, u"xDesp"_s);
                const QDate dd = data(x, u"dDesp"_s);
                // An element without a valid date leaves the new expense's date as New() gave it.
                if (dd.isValid())
                    i.dDesp = QDateTime(dd, QTime(0, 0));
                i.vDesp = decimal(x, u"vDesp"_s);
            }
        }
        if (const auto *t = no(g, u"transportadora"_s)) {
            TDadosTransportadora &x = n.Transportadora;
            x.xNomeTrans = filho(t, u"xNomeTrans"_s);
            x.xCpfCnpjTrans = filho(t, u"xCpfCnpjTrans"_s);
            x.xInscEstTrans = filho(t, u"xInscEstTrans"_s);
            x.xPlacaTrans = filho(t, u"xPlacaTrans"_s);
            x.xEndTrans = filho(t, u"xEndTrans"_s);
            x.cMunTrans = filho(t, u"cMunTrans"_s).toInt();
            x.xMunTrans = filho(t, u"xMunTrans"_s);
            x.xUFTrans = filho(t, u"xUfTrans"_s);
            x.cPaisTrans = filho(t, u"cPaisTrans"_s).toInt();
            x.xPaisTrans = filho(t, u"xPaisTrans"_s);
            x.vTipoFreteTrans = filho(t, u"vTipoFreteTrans"_s) == u"1"_s ? TnfseFrete::tfTomador : TnfseFrete::tfPrestador;
        }
        if (const auto *e = no(g, u"faturas"_s))
            for (const TVIVoXmlNode *f : e->Childrens().FindAllAnyNs(u"fat"_s)) {
                TParcelasCollectionItem &i = n.CondicaoPagamento.Parcelas.New();
                i.Parcela = filho(f, u"nFat"_s);
                const QDate v = data(f, u"dVenc"_s);
                if (v.isValid())
                    i.DataVencimento = QDateTime(v, QTime(0, 0));
                i.Valor = decimal(f, u"vFat"_s);
            }
        // The pieces are appended with +=, so text already in the note has to go first.
        n.OutrasInformacoes.clear();
        const std::vector<TVIVoXmlNode *> adic = g->Childrens().FindAllAnyNs(u"infAdic"_s);
        // The pieces are joined with nothing between them, since the writer cuts a long text and
        // doesn't add separators. Adding a blank here would put one inside a word wherever a cut
        // fell there.
        for (const TVIVoXmlNode *a : adic)
            n.OutrasInformacoes += a->Content();
        // 1.00 carries the free text in "Observacoes": kept when no
        // "infAdic" is there, so a written RPS reads back whole.
        if (adic.empty())
            if (const TVIVoXmlNode *o = no(g, u"Observacoes"_s)) {
                n.OutrasInformacoes = filho(o, u"xinf"_s);
                // Both spellings of the inner element are tried, xinf as the writer makes it and
                // then xInf.
                if (n.OutrasInformacoes.isEmpty())
                    n.OutrasInformacoes = filho(o, u"xInf"_s);
            }
        // The configured marker stands for a line break inside the text and becomes CR LF. The
        // test for an empty marker is needed, because QString::replace with an empty search text
        // inserts the replacement around every character.
        if (!m_quebra.isEmpty())
            n.OutrasInformacoes.replace(m_quebra, u"\r\n"_s);
        n.infAdicAT = filho(g, u"infAdicAT"_s) == u"1"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        m_base.LerCampoLink();
    }

private:
    // Reads the identification group of both layouts. Elements that one layout lacks fall back to
    // a default, or keep the note's value where the code tests for them first.
    void id(const TVIVoXmlNode &g)
    {
        n.cNFSe = filho(&g, u"cNFS-e"_s).toInt();
        // The verification code and the identifier are both derived from cNFS-e. A missing or
        // non-numeric element reads as 0, and they then become "0".
        n.CodigoVerificacao = QString::number(n.cNFSe);
        n.InfID.ID = vx::TextFold::digitsOnly(n.CodigoVerificacao);
        if (const QString nat = filho(&g, u"natOp"_s); !nat.isEmpty()) {
            bool ok = false;
            const TnfseNaturezaOperacao v = StrToNaturezaOperacao(ok, nat);
            // An operation nature that the converter doesn't know keeps the value already in the
            // note.
            if (ok)
                n.NaturezaOperacao = v;
        }
        n.SeriePrestacao = filho(&g, u"serie"_s);
        n.Numero = filho(&g, u"nNFS-e"_s);
        const QDate emissao = data(&g, u"dEmi"_s);
        // The competence is the issue day at midnight, and becomes null when the date is missing.
        // DataEmissao below keeps its earlier value in that case.
        n.Competencia = emissao.isValid() ? QDateTime(emissao, QTime(0, 0)) : QDateTime();
        n.refNF = filho(&g, u"refNF"_s);
        const QString h = filho(&g, u"hEmi"_s);
        // The time is cut by position from HH:mm: "14:35" gives 14 from the first two characters
        // and 35 from the two after the colon. A missing time gives midnight.
        if (emissao.isValid())
            n.DataEmissao = QDateTime(emissao, QTime(h.left(2).toInt(), h.mid(3, 2).toInt()));
        // The element is tested first because 1.01 doesn't write it; assigning without the test
        // would wipe a city code already in the note.
        if (no(&g, u"cMunFG"_s))
            n.Servico.CodigoMunicipio = filho(&g, u"cMunFG"_s);
        n.ModeloNFSe = filho(&g, u"mod"_s);
        // Just "S" means cancelled; an absent element reads as a normal note.
        n.SituacaoNfse = filho(&g, u"cancelada"_s) == u"S"_s ? TStatusNFSe::snCancelado : TStatusNFSe::snNormal;
        n.MotivoCancelamento = filho(&g, u"motCanc"_s);
        n.Producao = filho(&g, u"ambienteEmi"_s) == u"1"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        n.EmpreitadaGlobal =
            filho(&g, u"empreitadaGlobal"_s) == u"1"_s ? TEmpreitadaGlobal::EgConstrucaoCivil : TEmpreitadaGlobal::EgOutros;
    }

    void obra(const TVIVoXmlNode &g)
    {
        TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
        o.Endereco.Endereco = filho(&g, u"xLogObra"_s);
        o.Endereco.Complemento = filho(&g, u"xComplObra"_s);
        o.Endereco.Numero = filho(&g, u"vNumeroObra"_s);
        o.Endereco.Bairro = filho(&g, u"xBairroObra"_s);
        o.Endereco.CEP = filho(&g, u"xCepObra"_s);
        o.Endereco.CodigoMunicipio = filho(&g, u"cCidadeObra"_s);
        o.Endereco.xMunicipio = filho(&g, u"xCidadeObra"_s);
        o.Endereco.UF = filho(&g, u"xUfObra"_s);
        o.Endereco.CodigoPais = filho(&g, u"cPaisObra"_s).toInt();
        o.Endereco.xPais = filho(&g, u"xPaisObra"_s);
        o.Art = filho(&g, u"numeroArt"_s);
        o.nCei = filho(&g, u"numeroCei"_s);
        o.nProj = filho(&g, u"numeroProj"_s);
        o.nMatri = filho(&g, u"numeroMatri"_s);
    }

    // Shared by the issuer's end group and the taker's ender group, which use the same element
    // names.
    void endereco(const TVIVoXmlNode &g, TEndereco &e)
    {
        e.Endereco = filho(&g, u"xLgr"_s);
        e.Numero = filho(&g, u"nro"_s);
        e.Complemento = filho(&g, u"xCpl"_s);
        e.Bairro = filho(&g, u"xBairro"_s);
        e.CodigoMunicipio = filho(&g, u"cMun"_s);
        e.xMunicipio = filho(&g, u"xMun"_s);
        e.UF = filho(&g, u"UF"_s);
        e.CEP = filho(&g, u"CEP"_s);
        // When the XML has a city code but no name, the name is looked up from the code. The state
        // found on the way fills an empty UF and doesn't replace one that came in the XML.
        if (e.xMunicipio.isEmpty()) {
            QString uf;
            e.xMunicipio = m_base.ObterNomeMunicipioUF(e.CodigoMunicipio.toInt(), uf);
            if (e.UF.isEmpty())
                e.UF = uf;
        }
        e.CodigoPais = filho(&g, u"cPais"_s).toInt();
        e.xPais = filho(&g, u"xPais"_s);
    }

    void prestador(const TVIVoXmlNode &g)
    {
        TDadosPrestador &p = n.Prestador;
        p.RazaoSocial = filho(&g, u"xNome"_s);
        p.NomeFantasia = filho(&g, u"xFant"_s);
        p.IdentificacaoPrestador.CpfCnpj = filho(&g, u"CNPJ"_s);
        p.IdentificacaoPrestador.InscricaoMunicipal = filho(&g, u"IM"_s);
        p.IdentificacaoPrestador.InscricaoEstadual = filho(&g, u"IE"_s);
        if (const auto *e = no(&g, u"end"_s))
            endereco(*e, p.Endereco);
        bool ok = false;
        // A missing or non-numeric regime counts as 1 and so reads as Simples Nacional. 2 gives
        // the micro or small company, and other numbers give real profit.
        int regime = filho(&g, u"regimeTrib"_s).toInt(&ok);
        if (!ok)
            regime = 1;
        using R = TnfseRegimeEspecialTributacao;
        n.RegimeEspecialTributacao = regime == 1 ? R::retSimplesNacional : regime == 2 ? R::retMicroempresarioEmpresaPP
                                                                                       : R::retLucroReal;
        p.Contato.Telefone = filho(&g, u"fone"_s);
        p.Contato.Email = filho(&g, u"xEmail"_s);
        p.Contato.xSite = filho(&g, u"xSite"_s);
    }

    void tomador(const TVIVoXmlNode &g)
    {
        TDadosTomador &t = n.Tomador;
        t.RazaoSocial = filho(&g, u"xNome"_s);
        // The presence of a CNPJ element decides, not its content; CPF is read when there is no
        // CNPJ element.
        t.IdentificacaoTomador.CpfCnpj = no(&g, u"CNPJ"_s) ? filho(&g, u"CNPJ"_s) : filho(&g, u"CPF"_s);
        t.IdentificacaoTomador.InscricaoMunicipal = filho(&g, u"IM"_s);
        t.IdentificacaoTomador.InscricaoEstadual = filho(&g, u"IE"_s);
        if (const auto *e = no(&g, u"ender"_s))
            endereco(*e, t.Endereco);
        t.Contato.Telefone = filho(&g, u"fone"_s);
        t.Contato.Email = filho(&g, u"xEmail"_s);
    }

    // Adds one item to the note for each det that has a serv group. The tax-reform group is read
    // before that test, so a det without serv still delivers it but adds no item.
    void det(const TVIVoXmlNode &g)
    {
        if (const TVIVoXmlNode *ib = no(&g, u"IBSCBS"_s))
            m_base.LerXMLIBSCBSDPS(ib, n.IBSCBS);
        const TVIVoXmlNode *s = no(&g, u"serv"_s);
        if (!s)
            return;
        TItemServicoCollectionItem &i = n.Servico.ItemServico.New();
        i.CodServ = filho(s, u"cServ"_s);
        i.Descricao = filho(s, u"xServ"_s);
        i.Quantidade = decimal(s, u"qTrib"_s);
        i.ValorUnitario = decimal(s, u"vUnit"_s);
        i.DescontoIncondicionado = decimal(s, u"vDesc"_s);
        i.Aliquota = decimal(s, u"pISS"_s);
        i.ValorISS = decimal(s, u"vISS"_s);
        i.BaseCalculo = decimal(s, u"vBCISS"_s);
        i.ValorReducao = decimal(s, u"vRed"_s);
        i.ValorIRRF = decimal(s, u"vRetIR"_s);
        // The 1.01 name is tried first, and an amount of zero counts as absent, so the 1.00 name
        // is tried next.
        if (i.ValorIRRF == Decimal())
            i.ValorIRRF = decimal(s, u"vRetIRF"_s);
        i.AliqRetIRRF = decimal(s, u"pRetIR"_s);
        i.ValorBCRetIRRF = decimal(s, u"vBCRetIR"_s);
        // Takes the first non-zero amount of two element names, which lets one reading serve both
        // layouts. If vRetLei10833-PIS-PASEP is missing and vRetPISPASEP holds 6.50, the result is
        // 6.50; if both are missing, the second reading is the answer.
        auto um = [&](const char16_t *a, const char16_t *b) {
            const Decimal x = decimal(s, QString::fromUtf16(a));
            return x != Decimal() ? x : decimal(s, QString::fromUtf16(b));
        };
        i.ValorPIS = um(u"vRetLei10833-PIS-PASEP", u"vRetPISPASEP");
        i.AliqRetPIS = decimal(s, u"pRetPISPASEP"_s);
        i.ValorBCPIS = decimal(s, u"vBCPISPASEP"_s);
        i.ValorCOFINS = um(u"vRetLei10833-COFINS", u"vRetCOFINS");
        i.AliqRetCOFINS = decimal(s, u"pRetCOFINS"_s);
        i.ValorBCCOFINS = decimal(s, u"vBCCOFINS"_s);
        i.ValorCSLL = um(u"vRetLei10833-CSLL", u"vRetCSLL");
        i.AliqRetCSLL = decimal(s, u"pRetCSLL"_s);
        i.ValorBCCSLL = decimal(s, u"vBCCSLL"_s);
        i.ValorINSS = decimal(s, u"vRetINSS"_s);
        i.AliqRetINSS = decimal(s, u"pRetINSS"_s);
        i.ValorBCINSS = decimal(s, u"vBCINSS"_s);
        i.CodLCServ = filho(s, u"cLCServ"_s);
        i.ValorTotal = decimal(s, u"vServ"_s);
        // Without the element the unit keeps the value that a new item starts with.
        i.Unidade = no(s, u"uTrib"_s) ? filho(s, u"uTrib"_s) : i.Unidade;
        i.ValorDeducoes = decimal(s, u"vDed"_s);
        if (const TVIVoXmlNode *st = no(&g, u"ISSST"_s)) {
            i.AliqISSST = decimal(st, u"pISSST"_s);
            i.ValorISSST = decimal(st, u"vISSST"_s);
            // The substitution base replaces the one read from vBCISS, which the writer leaves out
            // in this case. Layout 1.00 writes no vBCST, and the test keeps the earlier value
            // there.
            if (no(st, u"vBCST"_s))
                i.BaseCalculo = decimal(st, u"vBCST"_s);
        }
        i.totalAproxTribServ = decimal(s, u"totalAproxTribServ"_s);
        // The city of incidence is a field of the note, so the first item with a non-zero code
        // sets it: codes 0, 4305108 and 4314902 in three items leave 4305108.
        if (n.Servico.MunicipioIncidencia == 0)
            n.Servico.MunicipioIncidencia = filho(s, u"localTributacao"_s).toInt();
        // The first item with an NBS code sets it for the note. Unlike the city, this field isn't
        // cleared before the items, so a code already in the note stays.
        if (n.Servico.CodigoNBS.isEmpty())
            n.Servico.CodigoNBS = filho(s, u"cNBS"_s);
    }

    void total(const TVIVoXmlNode &g)
    {
        TValores &v = n.Servico.Valores;
        v.ValorServicos = decimal(&g, u"vServ"_s);
        v.DescontoIncondicionado = decimal(&g, u"vDesc"_s);
        v.ValorLiquidoNfse = decimal(&g, u"vtLiq"_s);
        // Worked out here instead of read: services of 1000.00 with vDesc of 50.00 and no
        // conditional discount give 950.00. The conditional discount isn't read from the XML, so
        // the value that the note already holds is used.
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
        v.ValorDespesasNaoTributaveis = decimal(&g, u"vtDespesas"_s);
        v.totalAproxTrib = decimal(&g, u"totalAproxTrib"_s);
        if (const TVIVoXmlNode *iss = no(&g, u"ISS"_s)) {
            v.BaseCalculo = decimal(iss, u"vBCISS"_s);
            v.ValorIss = decimal(iss, u"vISS"_s);
            v.ValorIssRetido = decimal(iss, u"vSTISS"_s);
            // A withheld ISS above zero marks the note as withheld; otherwise the situation keeps
            // its earlier value.
            if (v.ValorIssRetido > Decimal())
                v.IssRetido = TnfseSituacaoTributaria::stRetencao;
        }
        if (const TVIVoXmlNode *r = no(&g, u"Ret"_s)) {
            v.ValorIr = decimal(r, u"vRetIR"_s);
            v.ValorPis = decimal(r, u"vRetPISPASEP"_s);
            v.ValorCofins = decimal(r, u"vRetCOFINS"_s);
            v.ValorCsll = decimal(r, u"vRetCSLL"_s);
            v.ValorInss = decimal(r, u"vRetINSS"_s);
            // The sum of the five amounts just read: 15.00, 6.50, 30.00, 10.00 and 0 give 61.50.
            // Without a Ret group neither they nor the sum are touched.
            v.RetencoesFederais = v.ValorPis + v.ValorCofins + v.ValorInss + v.ValorIr + v.ValorCsll;
        }
    }

    TNFSeRClass &m_base;
    TNFSe &n;
    QString m_quebra;
};

// The reply element each request element is answered by.
QString elementoDaResposta(const QString &pedido)
{
    // The keys have to equal the Operacao values in DefinicaoPadrao(). A request missing from this
    // table gives an empty name, and the transport then has no reply element to look for.
    static const QHash<QString, QString> t{{u"enviarLoteNotasRequest"_s, u"confirmaLote"_s},
                                           {u"obterCriticaLoteRequest"_s, u"resultadoLote"_s},
                                           {u"obterLoteNotaFiscalRequest"_s, u"resPedidoLoteNFSe"_s},
                                           {u"obterNotaFiscalRequest"_s, u"resPedidoNFSe"_s},
                                           {u"cancelarNotaFiscalRequest"_s, u"resCancelaNFSe"_s}};
    return t.value(pedido);
}

} // namespace

// ---------------------------------------------------------------- provider

TVIVoNFSeProviderInfisc::TVIVoNFSeProviderInfisc(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TProvedorProprioDaLinha(c, ssl, d, DefinicaoPadrao(c.Geral().Versao == TVersaoNFSe::ve101))
{
    // The base class has already received the definition, whose signing settings depend on the
    // configured version. What follows sets the 1.00 values; the 1.01 class overrides some of them
    // afterwards.
    TConfigGeral &g = ConfigGeral();
    g.Identificador.clear();
    g.ModoEnvio = TmodoEnvio::meLoteAssincrono;
    g.ConsultaPorFaixa = true;
    g.DetalharServico = true;
    ConfigWebServices.VersaoDados = u"1.00"_s;
    // The version and attribute name that inicio() puts on the root of each request. They are
    // separate from VersaoDados, which the writer puts on infNFSe.
    ConfigWebServices.VersaoAtrib = u"1.0"_s;
    ConfigWebServices.AtribVerLote = u"versao"_s;
    ConfigMsgDados.UsarNumLoteConsLote = true;
}

TVIVoNFSeProviderInfisc101::TVIVoNFSeProviderInfisc101(TConfiguracoesNFSe &c, vx::dfe::TDFeSSL &ssl, const vx::IniFile &d)
    : TVIVoNFSeProviderInfisc(c, ssl, d)
{
    // Runs after the base constructor, so this value wins over "1.00". The request's own version
    // attribute isn't changed here and stays "1.0".
    ConfigWebServices.VersaoDados = u"1.1"_s;
    ConfigAssinar.IncluirURI = false;
}

// Returns the provider's default settings as INI text, with one section for each service. The
// element names have to match the roots that the Preparar methods open and close, and the
// operation names wrap the message in the transport.
QString TVIVoNFSeProviderInfisc::DefinicaoPadrao(bool v101)
{
    // 1.01 signs each whole request element.
    auto secao = [v101](const QString &nome, const QString &elemento, const QString &operacao) {
        // The three values are filled in by one arg() call, so a percent sign inside one of them
        // isn't taken for another placeholder.
        QString s = u"[%1]\nxmlns=%2\nOperacao=%3\n"_s.arg(nome, kNameSpace, operacao);
        if (v101)
            s += u"Assinar=1\nInfElemento=%1\nDocElemento=%1\n"_s.arg(elemento);
        return s;
    };
    return u"[Geral]\nIdentificador=\nValidar=0\nPermiteTagOutrasInformacoes=1\nPermiteMaisDeUmServico=1\n"
           u"Servicos=EnviarLoteAssincrono,ConsultarLote,ConsultarFaixaNfse,ConsultarNfseChave,CancelarNfse\n"
           u"[XmlRps]\n"_s +
           secao(u"Recepcionar"_s, u"envioLote"_s, u"enviarLoteNotasRequest"_s) +
           secao(u"ConsultarLote"_s, u"pedidoStatusLote"_s, u"obterCriticaLoteRequest"_s) +
           secao(u"ConsultarNFSePorFaixa"_s, u"pedidoLoteNFSe"_s, u"obterLoteNotaFiscalRequest"_s) +
           secao(u"ConsultarNFSePorChave"_s, u"pedidoNFSe"_s, u"obterNotaFiscalRequest"_s) +
           secao(u"CancelarNFSe"_s, u"pedCancelaNFSe"_s, u"cancelarNotaFiscalRequest"_s);
}

void TVIVoNFSeProviderInfisc::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderInfisc>(u"TVIVoNFSeProviderInfisc"_s);
}

void TVIVoNFSeProviderInfisc101::Registrar()
{
    RegistrarClasseDoComponente<TVIVoNFSeProviderInfisc101>(u"TVIVoNFSeProviderInfisc101"_s);
}

// Finds the numeric code of a state by trying the codes from 11 to 53 until one gives the same two
// letters; case and outer blanks don't matter. "rs" gives 43. Text that isn't two letters long, or
// that matches no code, gives 0, which callers treat as an invalid state.
int TVIVoNFSeProviderInfisc::CodigoDaUF(const QString &uf)
{
    const QString u = uf.trimmed().toUpper();
    if (u.size() != 2)
        return 0;
    for (int codigo = 11; codigo <= 53; ++codigo)
        if (vx::dfe::CUFtoUF(codigo) == u)
            return codigo;
    return 0;
}

// Builds the reference key from fixed-width parts: state 2, tax number 14, model as given, series
// 3, number 9 and cNFSe 9, which is 39 characters with a two-character model. RS, 12345678000195,
// model 98, series s, number 123 and code 45 give 43, 12345678000195, 98, 00S, 000000123 and
// 000000045 in a row. Parts that are too long keep their first characters. An unknown state gives
// an empty key.
QString TVIVoNFSeProviderInfisc::ChaveDeReferencia(const QString &uf, const QString &cnpj, const QString &modelo,
                                                   const QString &serie, const QString &numero, int cNFSe)
{
    const int codigo = CodigoDaUF(uf);
    if (codigo == 0)
        return {};
    return QString::number(codigo) + ajustar(vx::TextFold::digitsOnly(cnpj), 14) + modelo + ajustar(serie.toUpper(), 3) +
           ajustar(numero, 9) + ajustar(QString::number(cNFSe), 9);
}

QStringList TVIVoNFSeProviderInfisc::PedacosDoTexto(const QString &texto)
{
    // Each piece is written trimmed: a cut next to a blank would lose it,
    // so a piece ends before the blanks that precede its 250th character.
    QStringList l;
    qsizetype i = 0;
    while (i < texto.size()) {
        qsizetype fim = std::min<qsizetype>(i + 250, texto.size());
        // The last piece needs no search for a cut, and this test also keeps at(corte) inside the
        // text.
        if (fim < texto.size()) {
            qsizetype corte = fim;
            // Moves the cut back until the characters on both sides are not blank. If the
            // character at index 250 is a blank between two words, the cut goes to 249 and the
            // last letter before the blank opens the next piece.
            while (corte > i && (texto.at(corte - 1).isSpace() || texto.at(corte).isSpace()))
                --corte;
            // If the search falls back to the start of the piece, the cut stays at 250 characters.
            // This keeps fim above i, without which the loop would not end.
            if (corte > i)
                fim = corte;
        }
        l << texto.mid(i, fim - i);
        i = fim;
    }
    return l;
}

QString TVIVoNFSeProviderInfisc::SimNaoToStr(TnfseSimNao t) const { return t == TnfseSimNao::snSim ? u"S"_s : u"N"_s; }

TnfseSimNao TVIVoNFSeProviderInfisc::StrToSimNao(bool &ok, QStringView s) const
{
    // ok tells whether the text was a known answer. Anything but "S" returns snNao, so callers
    // have to look at ok to tell "N" from an unknown value.
    ok = s == u"S" || s == u"N";
    return s == u"S" ? TnfseSimNao::snSim : TnfseSimNao::snNao;
}

// Takes the content of the written NFS-e element and wraps it in a plain one, which drops a
// namespace prefix, the attributes and whatever stands outside it. The greedy match runs to the
// last closing tag and crosses line breaks. If the element isn't found, the result is an empty
// NFS-e element.
QString TVIVoNFSeProviderInfisc::PrepararRpsParaLote(const QString &xml) const
{
    static const QRegularExpression nota(u"<(?:[\\w.-]+:)?NFS-e(?:\\s[^>]*)?>(.*)</(?:[\\w.-]+:)?NFS-e>"_s,
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    return u"<NFS-e>"_s + nota.match(xml).captured(1) + u"</NFS-e>"_s;
}

namespace {

// The system's SOAP 1.1 call: the message as XML inside its request
// element, the service namespace as the envelope's default one. Its replies
// carry HTML entities ("&aacute;") no XML parser takes: they become letters
// before the envelope is read.
class TransporteInfisc : public ITransporteNFSe
{
public:
    // Keeps a reference to the SSL object, which has to outlive the transport.
    explicit TransporteInfisc(vx::dfe::TDFeSSL &ssl) : m_ssl(ssl) {}
    QString Enviar(const ChamadaNFSe &c) override
    {
        // Both copies are cleared first, so a call that fails early doesn't leave the texts of the
        // previous one behind.
        m_envio.clear();
        m_retorno.clear();
        DadosDoFio d;
        // The message goes in as XML, not as escaped text, so it has to be well formed and carry
        // no XML declaration.
        d.Mensagem = u"<"_s + c.Operacao + u'>' + c.Mensagem + u"</"_s + c.Operacao + u'>';
        d.NameSpaces = {u"xmlns=\""_s + TransporteSoapDaCidade::ComoAtributo(c.NameSpace) + u'"'};
        d.MimeType = u"text/xml"_s;
        const PedidoNoFio p = PrepararEnvio(TFormaDoFio::Soap11, d);
        // Stored before the post, so the sent text is there even when the post throws.
        m_envio = QString::fromUtf8(p.CopiaParaSalvar);
        PostarPedido(m_ssl, p, c.URL, m_retorno);
        // Named accents are turned into letters before the body is extracted, because the
        // extraction already has to parse the envelope.
        QString t = ExtrairConteudoBody(TFormaDoFio::Soap11, DecodificarAcentosNomeados(m_retorno));
        // The text is put inside another element below, and XML allows a declaration just at the
        // very start of a document.
        t = RemoverDeclaracaoXml(t);
        static const QRegularExpression entreTags(u">\\s+<"_s);
        t.replace(entreTags, u"><"_s);
        vx::dfe::TVIVoXmlDocument doc;
        // The made-up root lets a body with several elements side by side parse as one document.
        doc.LoadFromXml(u"<corpo>"_s + t.trimmed() + u"</corpo>"_s);
        const QString nome = elementoDaResposta(c.Operacao);
        const TVIVoXmlNode *r = vx::dfe::FindInTreeAnyNs(doc.Root(), nome);
        // A body without the expected element, such as a SOAP fault, ends in an exception, so the
        // TratarRetorno methods get the reply element as their root.
        if (!r)
            throw EVIVoNFSeException(u"Resposta sem o elemento %1."_s.arg(nome));
        return r->OuterXml();
    }

private:
    vx::dfe::TDFeSSL &m_ssl;
};

} // namespace

std::unique_ptr<ITransporteNFSe> TVIVoNFSeProviderInfisc::CriarTransporte()
{
    // The certificate choice is copied to the SSL object here, before the transport makes its
    // first post with it.
    m_ssl.UseCertificateHTTP = ConfigGeral().UseCertificateHTTP;
    return std::make_unique<TransporteInfisc>(m_ssl);
}

// ---------------------------------------------------------------- document

bool TVIVoNFSeProviderInfisc::EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas)
{
    return EscreverRpsCom<TNFSeW_Infisc>(*this, nfse, xml, alertas);
}

// Reads a stored or received document into the note and gives back the normalised text. Empty
// input throws. XML that parses but holds none of the expected groups leaves the note's fields
// unread and still returns true.
bool TVIVoNFSeProviderInfisc::LerDocumento(const QString &xml, TNFSe &n, TtpXML &tipo, QString &xmlTratado, TImpressaoDaNota &)
{
    if (xml.trimmed().isEmpty())
        throw EVIVoNFSeException(u"Arquivo xml não carregado."_s);
    const auto base = CriarLeitor(n);
    base->CarregarIniParamsTab(true);
    const QString texto = base->NormatizarXml(xml);
    vx::dfe::TVIVoXmlDocument doc;
    // The root is the document itself or a wrapper of it: read as a child.
    doc.LoadFromXml(u"<a>"_s + RemoverDeclaracaoXml(texto) + u"</a>"_s);
    if (!doc.Root() || doc.Root()->Childrens().Count() == 0)
        throw EVIVoNFSeException(u"Arquivo xml vazio."_s);
    // The kind is decided by a plain search for "NFS-e" anywhere in the text, not by the root
    // element.
    tipo = texto.contains(u"NFS-e"_s) ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    n.tpXML = tipo;
    xmlTratado = texto;
    // The reader looks for NFS-e among the children of what it gets. When the document's root is
    // NFS-e itself, the added outer element is passed; when the root is a wrapper, the wrapper is
    // passed.
    const TVIVoXmlNode *raiz = doc.Root()->Childrens().Items(0);
    // "NFS-e" as the root itself.
    if (raiz->LocalName() == u"NFS-e"_s)
        raiz = doc.Root();
    LeitorInfisc(*base, n, ConfigGeral().QuebradeLinha).ler(*raiz);
    return true;
}

// ---------------------------------------------------------------- messages

QString TVIVoNFSeProviderInfisc::inicio(const QString &raiz)
{
    // Opens a request: the root with its version attribute, then the issuer's tax number as
    // digits. The root is left open, so the caller has to append the body and close the element
    // with the same name.
    return u"<"_s + raiz + u' ' + ConfigWebServices.AtribVerLote + u"=\""_s + ConfigWebServices.VersaoAtrib +
           u"\"><CNPJ>"_s + vx::TextFold::digitsOnly(Configuracoes().Geral().Emitente.CNPJ) +
           u"</CNPJ>"_s;
}

void TVIVoNFSeProviderInfisc::PrepararEmitir(TNFSeEmiteResponse &r)
{
    // The key starts with the state's code: a state that is none of the 27
    // would give a key the system files under another note.
    TNotasFiscais &notas = NotasOuFalha();
    // The whole list is checked before anything is built: one note with an unknown state stops the
    // send of the batch, and the error names the state and the RPS number.
    for (int i = 0; i < notas.Count(); ++i) {
        const QString uf = notas.Items(i).NFSe().Prestador.Endereco.UF;
        if (CodigoDaUF(uf) == 0) {
            r.Erro(u"X136"_s, u"UF do prestador inválida para a chave da NFS-e: \"%1\" (RPS %2)."_s.arg(
                                  uf, notas.Items(i).NFSe().IdentificacaoRps.Numero));
            return;
        }
    }
    TVIVoNFSeProviderProprio::PrepararEmitir(r);
}

void TVIVoNFSeProviderInfisc::GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params)
{
    // The batch carries the transmission time from the provider's clock, followed by the notes
    // already joined in params.Xml.
    r.ArquivoEnvio = inicio(u"envioLote"_s) + u"<dhTrans>"_s + Agora().toString(u"yyyy-MM-dd HH:mm:ss"_s) +
                     u"</dhTrans>"_s + params.Xml + u"</envioLote>"_s;
}

void TVIVoNFSeProviderInfisc::PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    // On this error the method returns before a message is built, so ArquivoEnvio isn't assigned
    // here. The other query and cancel methods follow the same pattern.
    if (r.NumeroLote.trimmed().isEmpty()) {
        r.Erro(u"X111"_s, u"Número do Lote não informado."_s);
        return;
    }
    r.ArquivoEnvio = inicio(u"pedidoStatusLote"_s) + u"<cLote>"_s + EscaparValor(r.NumeroLote) + u"</cLote></pedidoStatusLote>"_s;
}

void TVIVoNFSeProviderInfisc::PrepararConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r)
{
    // The method is set before the key is checked, so it is in place even when the query ends in
    // an error.
    r.Metodo = TMetodo::tmConsultarNFSePorChave;
    if (r.InfConsultaNFSe.ChaveNFSe.trimmed().isEmpty()) {
        r.Erro(u"X118"_s, u"Chave da NFSe não informada."_s);
        return;
    }
    r.ArquivoEnvio = inicio(u"pedidoNFSe"_s) + u"<chvAcessoNFS-e>"_s + EscaparValor(r.InfConsultaNFSe.ChaveNFSe) +
                     u"</chvAcessoNFS-e></pedidoNFSe>"_s;
}

// Builds the query by range. Layout 1.01 sends both note numbers, even when empty, and adds
// whichever dates are set. Layout 1.00 sends either the numbers or the period, not both.
void TVIVoNFSeProviderInfisc::PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r)
{
    r.Metodo = TMetodo::tmConsultarNFSePorFaixa;
    const TInfConsultaNFSe &c = r.InfConsultaNFSe;
    auto dia = [](const QDateTime &d) { return d.date().toString(u"yyyy-MM-dd"_s); };
    QString corpo;
    if (Versao101()) {
        corpo = u"<notaInicial>"_s + EscaparValor(c.NumeroIniNFSe) + u"</notaInicial><notaFinal>"_s +
                EscaparValor(c.NumeroFinNFSe) + u"</notaFinal>"_s;
        if (c.DataInicial.isValid())
            corpo += u"<emissaoInicial>"_s + dia(c.DataInicial) + u"</emissaoInicial>"_s;
        if (c.DataFinal.isValid())
            corpo += u"<emissaoFinal>"_s + dia(c.DataFinal) + u"</emissaoFinal>"_s;
    } else if (!c.NumeroIniNFSe.isEmpty() && !c.NumeroFinNFSe.isEmpty()) {
        corpo = u"<notaInicial>"_s + EscaparValor(c.NumeroIniNFSe) + u"</notaInicial><notaFinal>"_s +
                EscaparValor(c.NumeroFinNFSe) + u"</notaFinal>"_s;
    } else {
        // Without both numbers the period is the query: a date never set
        // would go as 1899-12-30 and ask for nothing the shop meant.
        if (!c.DataInicial.isValid() || !c.DataFinal.isValid()) {
            r.Erro(u"X137"_s, u"Informe as duas notas da faixa ou as datas inicial e final da consulta."_s);
            return;
        }
        corpo = u"<emissaoInicial>"_s + dia(c.DataInicial) + u"</emissaoInicial><emissaoFinal>"_s + dia(c.DataFinal) +
                u"</emissaoFinal>"_s;
    }
    // The series narrows either form of the query and is left out when empty.
    if (!c.SerieNFSe.isEmpty())
        corpo += u"<serieNotaFiscal>"_s + EscaparValor(c.SerieNFSe) + u"</serieNotaFiscal>"_s;
    r.ArquivoEnvio = inicio(u"pedidoLoteNFSe"_s) + corpo + u"</pedidoLoteNFSe>"_s;
}

void TVIVoNFSeProviderInfisc::PrepararCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    const TInfCancelamento &c = r.InfCancelamento;
    // The checks are chained, so a request lacking both key and code reports the key first. The
    // test after them also stops on errors that were in the response before this call.
    if (c.ChaveNFSe.trimmed().isEmpty())
        r.Erro(u"X118"_s, u"Chave da NFSe não informada."_s);
    else if (c.CodCancelamento.trimmed().isEmpty())
        r.Erro(u"X109"_s, u"Código de Cancelamento não informado."_s);
    if (!r.Erros.isEmpty())
        return;
    // The motivo element carries the cancellation code, not a written reason.
    r.ArquivoEnvio = inicio(u"pedCancelaNFSe"_s) + u"<chvAcessoNFS-e>"_s + EscaparValor(c.ChaveNFSe) +
                     u"</chvAcessoNFS-e><motivo>"_s + EscaparValor(c.CodCancelamento) + u"</motivo></pedCancelaNFSe>"_s;
}

// ---------------------------------------------------------------- replies

void TVIVoNFSeProviderInfisc::ProcessarMensagemErros(const TVIVoXmlNode *raiz, TNFSeWebserviceResponse &r,
                                                     const QString &lista, const QString &mensagem)
{
    // Collects the messages of a reply or of one note. They are looked for in the list element, or
    // directly in the given node when there is no such list.
    if (!raiz)
        return;
    const TVIVoXmlNode *onde = no(raiz, lista);
    if (!onde)
        onde = raiz;
    for (const TVIVoXmlNode *m : onde->Childrens().FindAllAnyNs(mensagem)) {
        // The text may sit in a child with the same name as the message element or be the
        // element's own content. Messages with no text are skipped and give no blank error.
        QString t = filho(m, mensagem);
        if (t.isEmpty())
            t = m->Content().trimmed();
        if (t.isEmpty())
            continue;
        // While m_situacao is "100" the messages become alerts and otherwise errors, so what it
        // holds at the time of the call decides whether the operation counts as failed.
        if (m_situacao == u"100"_s)
            r.Alertas.append({{}, t, {}});
        else
            r.Erro({}, t);
    }
}

// The common frame for reading replies: an empty one gives X201, and an exception from the parser
// or from ler gives X999. What ler filled before it threw stays in the response. The document dies
// with this call, so ler must not keep pointers to its nodes.
void TVIVoNFSeProviderInfisc::lerResposta(TNFSeWebserviceResponse &r, const std::function<void(const TVIVoXmlNode &)> &ler)
{
    if (r.ArquivoRetorno.trimmed().isEmpty()) {
        r.Erro(u"X201"_s, u"WebService retornou um XML vazio."_s);
        return;
    }
    try {
        vx::dfe::TVIVoXmlDocument doc;
        doc.LoadFromXml(r.ArquivoRetorno);
        if (!doc.Root())
            throw EVIVoNFSeException(u"resposta sem elemento raiz."_s);
        ler(*doc.Root());
    } catch (const std::exception &e) {
        r.Erro(u"X999"_s, u"Erro de Conexão: "_s + vx::dfe::MensagemDaExcecao(e));
    }
}

void TVIVoNFSeProviderInfisc::TratarRetornoEmitir(TNFSeEmiteResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        // The batch number returned here is what the later batch query sends as cLote.
        r.NumeroLote = filho(&raiz, u"cLote"_s);
        r.Data = dataHora(&raiz, u"dhRecbto"_s);
        r.Situacao = filho(&raiz, u"sit"_s);
        ProcessarMensagemErros(&raiz, r, u"motivos"_s, u"mot"_s);
    });
}

void TVIVoNFSeProviderInfisc::TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        r.NumeroLote = filho(&raiz, u"cLote"_s);
        r.Data = dataHora(&raiz, u"dhRecbto"_s);
        r.Situacao = filho(&raiz, u"sit"_s);
        const std::vector<TVIVoXmlNode *> notas = notasDe(raiz);
        // Without notes the batch's own number, date and status are already filled, and the X203
        // error is added to them.
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        for (const TVIVoXmlNode *n : notas) {
            r.idNota = filho(n, u"chvAcessoNFSe"_s);
            // m_situacao has to be set before ProcessarMensagemErros() below, which reads it. With
            // two notes at status 100 and 200, the first one's messages become alerts and the
            // second one's become errors.
            r.Situacao = m_situacao = filho(n, u"sit"_s);
            TNFSeResumoCollectionItem s;
            s.ChaveDFe = r.idNota;
            s.Situacao = r.Situacao;
            // One summary is kept for each note, because idNota and Situacao of the response are
            // overwritten on each turn and end with the last note's values.
            r.Resumos.append(s);
            ProcessarMensagemErros(n, r, u"motivos"_s, u"mot"_s);
        }
    });
}

// Reads the replies that bring whole notes, for the query by key and the one by range. The city's
// messages are taken first, so they are reported even when no note comes and X203 is added.
void TVIVoNFSeProviderInfisc::lerNotas(TNFSeWebserviceResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"motivos"_s, u"mot"_s);
        const std::vector<TVIVoXmlNode *> notas = notasDe(raiz);
        if (notas.empty()) {
            r.Erro(u"X203"_s, u"Não foi retornado nenhuma NFSe."_s);
            return;
        }
        TNotasFiscais &lista = NotasOuFalha();
        int posicao = 0;
        for (const TVIVoXmlNode *n : notas) {
            // Counted before the test below, so a skipped note still takes its place: if the
            // second of three has no identification, X204 names note 2 and notes 1 and 3 are read.
            ++posicao;
            const TVIVoXmlNode *id = no(no(n, u"infNFSe"_s), u"Id"_s);
            if (!id) {
                // A note the city sent incomplete cannot be read; the whole
                // ones after it still are, and the shop is told which failed.
                const QString chave = filho(n, u"chvAcessoNFSe"_s);
                r.Alertas.append({u"X204"_s,
                                  u"A NFS-e %1 da resposta%2 veio sem a identificação da nota (infNFSe/Id) e não foi lida."_s.arg(
                                      QString::number(posicao), chave.isEmpty() ? QString() : u" (chave %1)"_s.arg(chave)),
                                  QString()});
                continue;
            }
            const QString numero = filho(id, u"nNFS-e"_s);
            // The number is looked up among the notes already in the list, and the result goes to
            // CarregarXmlNfse() with the XML from the reply; the note that returns is then saved.
            SalvarXmlNfse(CarregarXmlNfse(lista.FindByNFSe(numero), n->OuterXml()));
        }
    });
}

void TVIVoNFSeProviderInfisc::TratarRetornoConsultaNFSePorChave(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }
void TVIVoNFSeProviderInfisc::TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse &r) { lerNotas(r); }

void TVIVoNFSeProviderInfisc::TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse &r)
{
    lerResposta(r, [&](const TVIVoXmlNode &raiz) {
        ProcessarMensagemErros(&raiz, r, u"motivos"_s, u"mot"_s);
        // The time the city received the request is kept as the cancellation date.
        r.DataCanc = dataHora(&raiz, u"dhRecbto"_s);
        r.Protocolo = filho(&raiz, u"nProt"_s);
        r.Situacao = filho(&raiz, u"sit"_s);
        // The description is filled just for status "100"; with another status it keeps its value,
        // and the reasons come from the messages read above.
        if (r.Situacao == u"100"_s)
            r.DescSituacao = u"NFS-e Cancelada"_s;
    });
}

} // namespace vx::nfse
