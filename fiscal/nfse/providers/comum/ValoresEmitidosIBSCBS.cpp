/*
 * Writes three issued IBS/CBS values as children of a node and reads the same three back by the
 * same element names.
 */
#include "fiscal/nfse/providers/comum/ValoresEmitidosIBSCBS.h"

#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;

void AcrescentarValoresEmitidosIBSCBS(vx::dfe::TVIVoXmlWriter &w, vx::dfe::TVIVoXmlNode &no, const TIBSCBSNfse &g)
{
    no.AppendChild(w.GerarCampo(TVIVoTipoCampo::tcInt, u"#1"_s, u"cLocalidadeIncid"_s, 7, 7, 1, g.cLocalidadeIncid,
                                QString()));
    no.AppendChild(w.GerarCampo(TVIVoTipoCampo::tcDe2, u"#1"_s, u"pRedutor"_s, 1, 7, 1, QVariant::fromValue(g.pRedutor),
                                QString()));
    // With occurrence 0 the writer may give back no node, so the result is tested before it is
    // appended; the two fields above have occurrence 1 and are appended directly.
    if (auto vbc = w.GerarCampo(TVIVoTipoCampo::tcDe2, u"#1"_s, u"vBC"_s, 1, 15, 0, QVariant::fromValue(g.valores.vBC),
                                QString()))
        no.AppendChild(std::move(vbc));
}

void LerValoresEmitidosIBSCBS(const vx::dfe::TVIVoXmlNode &v, TIBSCBSNfse &g)
{
    // Text that is empty or not a number becomes 0 here.
    g.cLocalidadeIncid = TextoDoFilho(v, u"cLocalidadeIncid"_s).toInt();
    g.pRedutor = TNFSeRClass::LerNumeroIni(TextoDoFilho(v, u"pRedutor"_s));
    g.valores.vBC = TNFSeRClass::LerNumeroIni(TextoDoFilho(v, u"vBC"_s));
}

} // namespace vx::nfse
