#include "fiscal/nfse/layouts/nacional/LeitorDPS.h"

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/layouts/nacional/CamposDPS.h"
#include "fiscal/nfse/layouts/nacional/IniNacional.h"
#include "fiscal/nfse/layouts/nacional/TotaisNacionais.h"

#include "core/util/TextFold.h"


namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoXmlNode;

namespace {

const TVIVoXmlNode *procurar(const TVIVoXmlNode *de, const QString &nome) { return ProcurarElemento(de, nome); }
QString texto(const TVIVoXmlNode *pai, const QString &nome) { return TextoDoFilho(pai, nome); }

} // namespace

TNFSeR_PadraoNacional::TNFSeR_PadraoNacional(TVIVoNFSeXProvider &provedor, TNFSe &nfse) : TNFSeRClass(provedor, nfse) {}

bool TNFSeR_PadraoNacional::LerIni()
{
    const vx::IniFile ini = CarregarIni();
    LerIniNacional(ini, NFSe, &Provider());
    LerINIIBSCBS(ini, NFSe.IBSCBS);
    if (NFSe.tpXML == TtpXML::txmlNFSe) {
        LerINIIBSCBSNfse(ini, NFSe.infNFSe.IBSCBS);
        TotaisDoLido();
    }
    return true;
}

void TNFSeR_PadraoNacional::TotaisDoLido()
{
    ValoresDosGruposDeTributos(NFSe);
    TotaisDaNFSe(NFSe.Servico.Valores);
}

bool TNFSeR_PadraoNacional::LerXml()
{
    Document().Clear();
    // The national API returns well-formed XML: its escaped text stays as
    // it is, never turned back into markup.
    Document().LoadFromXml(RepararUtf8(Arquivo), vx::dfe::XmlParseLimits::documentoFiscal());
    const TVIVoXmlNode *raiz = Document().Root();
    tpXML = TtpXML::txmlRPS;
    const TVIVoXmlNode *nfse = procurar(raiz, u"infNFSe"_s);
    if (nfse) {
        tpXML = TtpXML::txmlNFSe;
        // The note is an issued one: its INI form and its print say so.
        NFSe.tpXML = TtpXML::txmlNFSe;
        NFSe.infNFSe.ID = nfse->Attribute(u"Id"_s);
        TContextoNFSe ctxNFSe;
        ctxNFSe.DPS.Provedor = &Provider();
        ctxNFSe.DPS.QuebraProvedor = Provider().ConfigGeral().QuebradeLinha;
        if (const TVIVoXmlNode *doc = procurar(raiz, u"NFSe"_s))
            ctxNFSe.DPS.Leiaute100 = doc->Attribute(u"versao"_s) == u"1.00"_s;
        LerCampos(*nfse, TabelaDaNFSe(ctxNFSe), NFSe);
        NFSe.Numero = NFSe.infNFSe.nNFSe;
        // The note is verified by its key: the digits of its identifier.
        // The identifier itself keeps its prefix, from which the key of the
        // note's INI form is read back.
        NFSe.CodigoVerificacao = vx::TextFold::digitsOnly(NFSe.infNFSe.ID.trimmed());
        if (NFSe.infNFSe.ID.size() > 3)
            NFSe.ChaveAcesso = NFSe.infNFSe.ID.mid(3);
        NFSe.Servico.MunicipioIncidencia = NFSe.infNFSe.cLocIncid;
        NFSe.Servico.xMunicipioIncidencia = NFSe.infNFSe.xLocIncid;
        NFSe.Servico.Valores.Aliquota = NFSe.infNFSe.valores.Aliquota;
        NFSe.Servico.Valores.ValorIss = NFSe.infNFSe.valores.ValorIss;
        QString uf;
        if (const int cMun = NFSe.infNFSe.Emit.Endereco.CodigoMunicipio.toInt(); cMun > 0)
            if (const QString nome = ObterNomeMunicipioUF(cMun, uf); !nome.isEmpty())
                NFSe.infNFSe.Emit.Endereco.xMunicipio = nome;
    }
    const TVIVoXmlNode *inf = procurar(raiz, u"infDPS"_s);
    if (!inf) {
        if (nfse) {
            CopiarEmitenteSobrePrestador(NFSe);
            TotaisDoLido();
            LerCampoLink();
        }
        return tpXML == TtpXML::txmlNFSe;
    }
    if (inf->HasAttribute(u"Id"_s))
        NFSe.InfID.ID = inf->Attribute(u"Id"_s);

    TContextoDPS ctx;
    ctx.Provedor = &Provider();
    // A DPS of layout 1.00 names some groups and elements its own way.
    if (const TVIVoXmlNode *dps = procurar(raiz, u"DPS"_s))
        ctx.Leiaute100 = dps->Attribute(u"versao"_s) == u"1.00";
    LerCampos(*inf, TabelaDaDPS(ctx), NFSe);
    // A replacing note names the replaced one inside its key (13 characters
    // from the 24th); the whole key goes with the other information.
    // A note read again, whose information already holds the line, keeps it once.
    if (!NFSe.subst.chSubstda.isEmpty()) {
        NFSe.NfseSubstituida = NFSe.subst.chSubstda.mid(23, 13);
        const QString linha = u"Chave da NFSe Substituida: "_s + NFSe.subst.chSubstda;
        if (!NFSe.OutrasInformacoes.contains(linha))
            NFSe.OutrasInformacoes += u"\r\n"_s + linha;
    }
    Ambiente = NFSe.Producao == TnfseSimNao::snSim ? vx::dfe::TVIVoTipoAmbiente::taProducao
                                                    : vx::dfe::TVIVoTipoAmbiente::taHomologacao;
    if (const TVIVoXmlNode *g = inf->Childrens().FindAnyNs(u"IBSCBS"_s))
        LerXMLIBSCBSDPS(g, NFSe.IBSCBS);
    // The issuer the national system names wins over the DPS's provider.
    if (nfse) {
        CopiarEmitenteSobrePrestador(NFSe);
        TotaisDoLido();
        LerCampoLink();
    }
    return true;
}

} // namespace vx::nfse
