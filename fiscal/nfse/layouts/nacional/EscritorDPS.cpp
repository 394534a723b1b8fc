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

bool temIBSCBS(const TIBSCBSDPS &g)
{
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
           !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != vx::dfe::TCSTIBSCBS::cstNenhum;
}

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
    return TextoDoIni(ini);
}

bool TNFSeW_PadraoNacional::GerarXml()
{
    Configuracao();
    LimparAlertas();
    resetDocument();
    CodigoIdInvalido.clear();
    IdInvalido.clear();

    const QString versao = VersaoNFSeToStr(VersaoNFSe);
    const QString doc = !CNPJEmitente.isEmpty() ? CNPJEmitente : NFSe.Prestador.IdentificacaoPrestador.CpfCnpj;
    const nacional::TIdentificador id = nacional::MontarIdDPS(QString::number(CodMunEmit), doc,
                                                              NFSe.IdentificacaoRps.Numero, NFSe.IdentificacaoRps.Serie);
    if (id.Valido()) {
        NFSe.InfID.ID = u"DPS"_s + id.Valor;
    } else {
        NFSe.InfID.ID.clear();
        CodigoIdInvalido = id.Codigo;
        IdInvalido = id.Mensagem;
        AdicionarAlerta(u"#1"_s, u"infDPS"_s, u"Id da DPS"_s, id.Mensagem);
    }
    // The environment is the component's, whatever the note says.
    NFSe.Producao = Ambiente == vx::dfe::TVIVoTipoAmbiente::taProducao ? TnfseSimNao::snSim : TnfseSimNao::snNao;

    QString ns = NameSpace();
    for (const QString &m : {u"XmlRps"_s, u"GerarNFSe"_s})
        if (const TDocElement *d = Provider().ConfigMsgDados.Mensagem(m); d && !d->xmlns.isEmpty()) {
            ns = d->xmlns;
            break;
        }
    auto raiz = CriarElemento(u"DPS"_s, ns, PrefixoPadrao);
    raiz->SetAttribute(u"versao"_s, versao);
    TVIVoXmlNode *dps = raiz.get();
    Document().setRoot(std::move(raiz));

    TVIVoXmlNode *inf = dps->AppendChild(CriarElemento(u"infDPS"_s));
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty())
        inf->SetAttribute(identificador, NFSe.InfID.ID);
    EscreverCampos(*this, *inf, TabelaDaDPS(Contexto()), NFSe);
    if (temIBSCBS(NFSe.IBSCBS))
        inf->AppendChild(GerarXMLIBSCBSDPS(NFSe.IBSCBS));
    return true;
}

} // namespace vx::nfse
