/*
 * Turns a note into the national standard's XML, either a bare DPS or an NFS-e that wraps one, and
 * into its INI text. Both XML entry points share one routine that resets the writer and then runs
 * a builder; the NFS-e builder calls the DPS builder for its last child. Each builder composes its
 * key before a field table writes the children of the element that carries it. A run also changes
 * the note: the DPS id and the environment flag are stored in it.
 */
#include "fiscal/nfse/layouts/nacional/EscritorDPS.h"

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/layouts/nacional/IdentificadoresNacionais.h"
#include "fiscal/nfse/layouts/nacional/IniNacional.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

bool temIBSCBS(const TIBSCBSDPS &g) { return TNFSeWClass::TemGrupoIBSCBSDPS(g); }

} // namespace

TNFSeW_PadraoNacional::TNFSeW_PadraoNacional(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeWClass(provedor, nfse)
{
}

QString TNFSeW_PadraoNacional::NameSpace() { return u"http://www.sped.fazenda.gov.br/nfse"_s; }

TContextoDPS TNFSeW_PadraoNacional::Contexto()
{
    TContextoDPS c;
    c.Provedor = &Provider();
    c.QuebraOpcoes = Opcoes().QuebraLinha;
    c.QuebraProvedor = Provider().ConfigGeral().QuebradeLinha;
    c.Leiaute100 = VersaoNFSe == TVersaoNFSe::ve100;
    // Captures nothing and reads the state from the note handed in at each call, so a later change
    // of the provider's address is seen. The moment is passed too, because a state's offset can
    // differ between dates.
    c.Offset = [](const TNFSe &n, const QDateTime &quando) {
        return vx::dfe::FusoHorario::OffsetUF(n.Prestador.Endereco.UF, quando);
    };
    return c;
}

QString TNFSeW_PadraoNacional::GerarIni()
{
    vx::IniFile ini = EscreverIniNacional(NFSe, &Provider());
    if (temIBSCBS(NFSe.IBSCBS))
        GerarINIIBSCBS(ini, NFSe.IBSCBS);
    // The system's own IBS/CBS of an issued note goes whenever the note holds
    // it, also beside a DPS without the group: it is never dropped.
    if (NFSe.tpXML == TtpXML::txmlNFSe && NFSe.infNFSe.IBSCBS != TIBSCBSNfse{})
        GerarINIIBSCBSNFSe(ini, NFSe.infNFSe.IBSCBS);
    return TextoDoIni(ini);
}

void TNFSeW_PadraoNacional::Configuracao()
{
    // The base runs first so that the -1 stands whatever it set. An override that wants the tag
    // has to set its value after calling this one.
    TNFSeWClass::Configuracao();
    NrOcorrtpAmb = -1;
}

QString TNFSeW_PadraoNacional::NamespaceDoDocumento()
{
    // "XmlRps" is asked before "GerarNFSe" and the first one with a namespace wins; an absent
    // message or an empty namespace just passes the turn on.
    for (const QString &m : {u"XmlRps"_s, u"GerarNFSe"_s})
        if (const TDocElement *d = Provider().ConfigMsgDados.Mensagem(m); d && !d->xmlns.isEmpty())
            return d->xmlns;
    return NameSpace();
}

std::unique_ptr<TVIVoXmlNode> TNFSeW_PadraoNacional::MontarDPS()
{
    // Cleared first, so a note whose key is built does not keep the reason of an earlier failure.
    // The NFS-e pair stays untouched, because this also runs inside GerarDocumentoNFSe, whose own
    // reason must survive.
    CodigoIdInvalido.clear();
    IdInvalido.clear();

    const QString versao = VersaoNFSeToStr(VersaoNFSe);
    const QString doc = !CNPJEmitente.isEmpty() ? CNPJEmitente : NFSe.Prestador.IdentificacaoPrestador.CpfCnpj;
    const nacional::TIdentificador id = nacional::MontarIdDPS(QString::number(CodMunEmit), doc,
                                                              NFSe.IdentificacaoRps.Numero, NFSe.IdentificacaoRps.Serie);
    if (id.Valido()) {
        NFSe.InfID.ID = u"DPS"_s + id.Valor;
    } else {
        // Drops an id left by an earlier run, which would otherwise pass for the key of this note.
        // Building goes on after the alert.
        NFSe.InfID.ID.clear();
        CodigoIdInvalido = id.Codigo;
        IdInvalido = id.Mensagem;
        AdicionarAlerta(u"#1"_s, u"infDPS"_s, u"Id da DPS"_s, id.Mensagem);
    }
    // The environment is the component's, whatever the note says.
    NFSe.Producao = Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? TnfseSimNao::snSim : TnfseSimNao::snNao;

    auto dps = CriarElemento(u"DPS"_s, NamespaceDoDocumento(), PrefixoPadrao);
    dps->SetAttribute(u"versao"_s, versao);

    TVIVoXmlNode *inf = dps->AppendChild(CriarElemento(u"infDPS"_s));
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty())
        inf->SetAttribute(identificador, NFSe.InfID.ID);
    // The table's fields go first and the IBS/CBS group is appended after them, as the order of
    // the children matters to the layout.
    EscreverCampos(*this, *inf, TabelaDaDPS(Contexto()), NFSe);
    if (temIBSCBS(NFSe.IBSCBS))
        inf->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
    return dps;
}

bool TNFSeW_PadraoNacional::ComoRaiz(std::unique_ptr<TVIVoXmlNode> (TNFSeW_PadraoNacional::*montar)())
{
    // The order counts: the builder reads settings that Configuracao loads and adds alerts while
    // it runs, so clearing the alerts after it would lose the reason of a refused key.
    Configuracao();
    LimparAlertas();
    resetDocument();
    Document().setRoot((this->*montar)());
    return true;
}

bool TNFSeW_PadraoNacional::GerarXml() { return ComoRaiz(&TNFSeW_PadraoNacional::MontarDPS); }

std::unique_ptr<TVIVoXmlNode> TNFSeW_PadraoNacional::GerarDocumentoNFSe()
{
    CodigoIdNFSeInvalido.clear();
    IdNFSeInvalido.clear();
    // The environment is the component's, whatever the note says; "tpAmb"
    // of "infNFSe" comes before the DPS that would set it.
    NFSe.Producao = Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? TnfseSimNao::snSim : TnfseSimNao::snNao;
    auto nfse = CriarElemento(u"NFSe"_s, NamespaceDoDocumento(), PrefixoPadrao);
    nfse->SetAttribute(u"versao"_s, VersaoNFSeToStr(VersaoNFSe));
    TVIVoXmlNode *inf = nfse->AppendChild(CriarElemento(u"infNFSe"_s));

    const QString doc = !CNPJEmitente.isEmpty() ? CNPJEmitente : NFSe.Prestador.IdentificacaoPrestador.CpfCnpj;
    bool numerico = false;
    // An empty or non-numeric text leaves `numerico` false and the key then takes 1 as its DF-e
    // number; " 25 " gives 25.
    const qint64 nDFSe = NFSe.infNFSe.nDFSe.trimmed().toLongLong(&numerico);
    const nacional::TIdentificador chave =
        nacional::MontarIdNFSe(QString::number(CodMunEmit), ambGerToStr(NFSe.infNFSe.ambGer).toInt(), doc,
                               NFSe.infNFSe.nNFSe, NFSe.infNFSe.dhProc, numerico ? nDFSe : 1);
    if (!chave.Valido()) {
        // Written anyway, as every broken field is; the alert tells why.
        CodigoIdNFSeInvalido = chave.Codigo;
        IdNFSeInvalido = chave.Mensagem;
        AdicionarAlerta(u"#1"_s, u"infNFSe"_s, u"Chave de acesso da NFS-e"_s, chave.Mensagem);
    }
    const QString &identificador = Provider().ConfigGeral().Identificador;
    // Valor is filled only when the whole key was built, so after a refusal the attribute holds
    // just "NFS".
    if (!identificador.isEmpty())
        inf->SetAttribute(identificador, u"NFS"_s + chave.Valor);

    TContextoNFSe ctx;
    ctx.DPS = Contexto();
    ctx.NrOcorrtpAmb = NrOcorrtpAmb;
    ctx.NomeDaCidade = [this](int codigo) {
        // The lookup also hands back the state, which is not needed here. A code of zero or less
        // gives an empty name without a lookup.
        QString uf;
        return codigo > 0 ? ObterNomeMunicipioUF(codigo, uf) : QString();
    };
    EscreverCampos(*this, *inf, TabelaDaNFSe(ctx), NFSe);
    inf->AppendChild(MontarDPS());
    return nfse;
}

bool TNFSeW_PadraoNacional::GerarXmlDaNFSe() { return ComoRaiz(&TNFSeW_PadraoNacional::GerarDocumentoNFSe); }

} // namespace vx::nfse
