#include "fiscal/nfse/layouts/abrasf2/EscritorABRASFv2.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

TNFSeW_ABRASFv2::TNFSeW_ABRASFv2(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeWClass(provedor, nfse)
{
    // The base's constructor ran the base's Configuracao; this layout's runs now.
    TNFSeW_ABRASFv2::Configuracao();
}

void TNFSeW_ABRASFv2::Configuracao()
{
    TNFSeWClass::Configuracao();
    static_cast<TOcorrenciasABRASFv2 &>(*this) = TOcorrenciasABRASFv2{};
    TagTomador.clear();
    TagIntermediario = u"Intermediario"_s;
    GerarIDDeclaracao = true;
    GerarTagRps = true;
    FormatoEmissao = TVIVoTipoCampo::tcDat;
    FormatoCompetencia = TVIVoTipoCampo::tcDat;
    if (const TDocElement *rps = Provider().ConfigMsgDados.Mensagem(u"XmlRps"_s))
        NameSpaceRps = rps->xmlns;
}

QString TNFSeW_ABRASFv2::nomeDoGrupo(const QString &parte) const
{
    // The 2.04 declaration names its taker "TomadorServico"; a city's writer
    // may name it otherwise.
    if (parte == u"Tomador"_s)
        return !TagTomador.isEmpty() ? TagTomador : VersaoNFSe == TVersaoNFSe::ve204 ? u"TomadorServico"_s : u"Tomador"_s;
    if (parte == u"Intermediario"_s)
        return TagIntermediario;
    return parte;
}

bool TNFSeW_ABRASFv2::GerarXml()
{
    LimparAlertas();
    // What each version adds to the intermediary.
    NrOcorrCodigoMunicInterm = VersaoNFSe == TVersaoNFSe::ve203 || VersaoNFSe == TVersaoNFSe::ve204 ? 1 : -1;

    resetDocument();
    const bool comNs = GerarNSRps && !NameSpaceRps.isEmpty();
    auto raiz = CriarElemento(u"Rps"_s, comNs ? NameSpaceRps : QString(), comNs ? PrefixoPadrao : QString());
    TVIVoXmlNode *rps = raiz.get();
    Document().setRoot(std::move(raiz));

    // The writer works on its own copy of the note: consolidating the items
    // rewrites the copy's totals and description, never the caller's.
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        NFSe.Servico = MontarDiscriminacao(NFSe.Servico);
    if (!NFSe.DataEmissaoRps.isValid())
        NFSe.DataEmissaoRps = NFSe.DataEmissao;

    const QString nsDecl = DefinirNamespaceDeclaracao();
    TVIVoXmlNode *inf = rps->AppendChild(CriarElemento(u"InfDeclaracaoPrestacaoServico"_s, nsDecl));
    DefinirIDDeclaracao();
    const QString &identificador = Provider().ConfigGeral().Identificador;
    if (!identificador.isEmpty() && GerarIDDeclaracao)
        inf->SetAttribute(identificador, NFSe.InfID.ID);

    QHash<QString, bool> presentes;
    for (const TGrupoABRASFv2 &g : GruposRpsABRASFv2())
        presentes.insert(g.caminho, g.presente(NFSe));
    presentes[u"Rps"_s] = presentes.value(u"Rps"_s) && GerarTagRps;

    TContextoABRASFv2 ctx{NFSe, Provider(), FormatoAliq, DivAliq100, FormatoItemListaServico, Opcoes().QuebraLinha,
                          Provider().ConfigGeral().QuebradeLinha};
    // The groups open now, by path; a row of another path closes those it
    // leaves and opens those it enters, in the table's order.
    QHash<QString, TVIVoXmlNode *> abertos;
    auto grupo = [&](const QString &caminho) -> TVIVoXmlNode * {
        for (auto it = abertos.begin(); it != abertos.end();)
            if (it.key() != caminho && !caminho.startsWith(it.key() + u'/'))
                it = abertos.erase(it);
            else
                ++it;
        if (caminho.isEmpty())
            return inf;
        TVIVoXmlNode *pai = inf;
        QString acumulado;
        for (const QString &parte : caminho.split(u'/')) {
            acumulado = acumulado.isEmpty() ? parte : acumulado + u'/' + parte;
            if (presentes.contains(acumulado) && !presentes.value(acumulado))
                return nullptr;
            TVIVoXmlNode *n = abertos.value(acumulado);
            if (!n) {
                n = pai->AppendChild(CriarElemento(nomeDoGrupo(parte)));
                abertos.insert(acumulado, n);
            }
            pai = n;
        }
        return pai;
    };

    for (const TCampoABRASFv2 &c : CamposRpsABRASFv2()) {
        const int ocorrencia = c.ocorrenciaDoItem ? NrOcorrItemListaServico : c.Ocorrencia(*this);
        if (ocorrencia < 0)
            continue;
        if (c.grupo == u"Rps/IdentificacaoRps"_s && c.tag == u"Numero"_s && presentes.value(u"Rps"_s)) {
            DefinirIDRps();
            if (!identificador.isEmpty() && GerarIDRps)
                if (TVIVoXmlNode *g = grupo(u"Rps"_s))
                    g->SetAttribute(identificador, NFSe.InfID.ID);
        }
        if (c.grupo == u"Tomador/Endereco"_s && c.tag == u"CodigoPais"_s
            && TextFold::digitsOnly(NFSe.Tomador.Endereco.CodigoMunicipio) != u"9999999"_s && ocorrencia != 1)
            continue;
        TVIVoXmlNode *pai = grupo(c.grupo);
        if (!pai)
            continue;
        if (c.forma == TCampoABRASFv2::Forma::CpfCnpj) {
            const QString doc = c.valor(ctx).toString();
            if (!doc.isEmpty())
                pai->AppendChild(GerarCPFCNPJ(doc));
            continue;
        }
        TVIVoTipoCampo tipo = c.forma == TCampoABRASFv2::Forma::Aliquota ? FormatoAliq : c.tipo;
        int min = c.limitesDasOcorrencias ? TNFSeWClass::NrMinExigISS : c.min;
        int max = c.limitesDasOcorrencias ? TNFSeWClass::NrMaxExigISS : c.max;
        // A city's writer may date the issue and the competence with their
        // time (FormatoEmissao, FormatoCompetencia); the layout dates them alone.
        const bool emissao = c.grupo == u"Rps"_s && c.tag == u"DataEmissao"_s;
        if ((emissao || (c.grupo.isEmpty() && c.tag == u"Competencia"_s))
            && (emissao ? FormatoEmissao : FormatoCompetencia) == TVIVoTipoCampo::tcDatHor) {
            tipo = TVIVoTipoCampo::tcDatHor;
            min = max = 19;
        }
        pai->AppendChild(GerarCampo(tipo, c.id, c.tag, min, max, ocorrencia, c.valor(ctx), c.descricao));
    }
    return true;
}

} // namespace vx::nfse
