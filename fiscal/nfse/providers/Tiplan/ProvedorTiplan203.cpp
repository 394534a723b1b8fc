#include "fiscal/nfse/providers/Tiplan/ProvedorTiplan203.h"

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/comum/RegistroDoMembro.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using vx::dfe::TVIVoXmlNode;

void TVIVoNFSeProviderTiplan203::Registrar()
{
    RegistrarClasseDaLinha<TVIVoNFSeProviderTiplan203>(u"TVIVoNFSeProviderTiplan203"_s);
}

std::unique_ptr<TNFSeW_ABRASFv2> TVIVoNFSeProviderTiplan203::NovoEscritor(TNFSe &nfse)
{
    return std::make_unique<TNFSeW_Tiplan203>(*this, nfse);
}

QString TNFSeW_Tiplan203::DefinirNamespaceDeclaracao() { return u"http://www.abrasf.org.br/nfse.xsd"_s; }

bool TNFSeW_Tiplan203::GerarXml()
{
    // The additions go only into a declaration the base wrote.
    if (!TNFSeW_ABRASFv2::GerarXml())
        return false;
    TVIVoXmlNode *rps = Document().Root();
    TVIVoXmlNode *dec = rps ? rps->Childrens().FindAnyNs(u"InfDeclaracaoPrestacaoServico"_s) : nullptr;
    TVIVoXmlNode *servico = dec ? dec->Childrens().FindAnyNs(u"Servico"_s) : nullptr;
    if (!servico)
        return true;
    if (TVIVoXmlNode *valores = servico->Childrens().FindAnyNs(u"Valores"_s))
        valores->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#30"_s, u"SituacaoTributariaPISCOFINS"_s, 2, 2, 1,
                                        CSTToStr(NFSe.Servico.Valores.tribFed.CST)));
    // "CodigoNbs" right before the first "Discriminacao".
    if (TVIVoXmlNode *nbs = servico->Childrens().FindAnyNs(u"CodigoNbs"_s)) {
        if (TVIVoXmlNode *discriminacao = servico->Childrens().FindAnyNs(u"Discriminacao"_s)) {
            const QString codigo = nbs->Content();
            servico->Childrens().Remove(nbs);
            auto novo = CriarElemento(u"CodigoNbs"_s);
            novo->setText(codigo);
            servico->InsertBefore(std::move(novo), discriminacao);
        }
    }
    const TIBSCBSDPS &ibs = NFSe.IBSCBS;
    const auto &g = ibs.valores.trib.gIBSCBS;
    if (ibs.dest.xNome.trimmed().isEmpty() && g.cClassTrib.trimmed().isEmpty())
        return true;
    auto grupo = CriarElemento(u"IBSCBS"_s);
    grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#31"_s, u"OperacaoUsoConsumoPessoal"_s, 1, 1, 1,
                                  vx::dfe::IndicadorToStr(ibs.ConsumoPessoal)));
    grupo->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#32"_s, u"Operacao"_s, 6, 6, 1, ibs.cIndOp));
    auto tributos = CriarElemento(u"ValoresTributos"_s);
    tributos->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#33"_s, u"SituacaoTributaria"_s, 3, 3, 1,
                                     vx::dfe::CSTIBSCBSToStr(g.CST)));
    tributos->AppendChild(GerarCampo(TVIVoTipoCampo::tcStr, u"#34"_s, u"ClassificacaoTributaria"_s, 6, 6, 1,
                                     g.cClassTrib));
    grupo->AppendChild(std::move(tributos));
    // After "InfAdicional", the last element of the group the layout writes.
    servico->AppendChild(std::move(grupo));
    return true;
}

} // namespace vx::nfse
