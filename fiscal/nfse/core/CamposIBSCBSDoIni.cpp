// The IBS/CBS sections of the note's INI form: those of the declaration,
// which every layout's form carries, and the totals of an issued national
// note.
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/CamposDoIni_p.h"

namespace vx::nfse::detail {

using namespace campos;
using namespace Qt::StringLiterals;

namespace {

const Secao<TIBSCBSDPS> &SecaoDoIBSCBSDPS()
{
    static const Secao<TIBSCBSDPS> s{
        u"IBSCBSDPS"_s,
        {
            codigo(u"finNFSe"_s, [](auto &g) -> auto & { return g.finNFSe; }, finNFSeToStr, StrTofinNFSe),
            codigo(u"indFinal"_s, [](auto &g) -> auto & { return g.indFinal; }, indFinalToStr, StrToindFinal),
            texto(u"cIndOp"_s, [](auto &g) -> auto & { return g.cIndOp; }),
            codigo(u"tpOper"_s, [](auto &g) -> auto & { return g.tpOper; }, tpOperGovNFSeToStr, StrTotpOperGovNFSe),
            codigo(u"tpEnteGov"_s, [](auto &g) -> auto & { return g.tpEnteGov; }, vx::dfe::tpEnteGovToStr,
                   vx::dfe::StrTotpEnteGov),
            codigo(u"indDest"_s, [](auto &g) -> auto & { return g.indDest; }, indDestToStr, StrToindDest),
            // Carried by the forms of some city layouts of their own.
            lido(texto(u"OperUF"_s, [](auto &g) -> auto & { return g.OperUF; })),
            lido(texto(u"OperxCidade"_s, [](auto &g) -> auto & { return g.OperxCidade; })),
            lido(codigo(u"OperExterior"_s, [](auto &g) -> auto & { return g.OperExterior; }, vx::dfe::IndicadorToStr,
                        vx::dfe::StrToIndicador, u"0"_s)),
            lido(codigo(u"ConsumoPessoal"_s, [](auto &g) -> auto & { return g.ConsumoPessoal; },
                        vx::dfe::IndicadorToStr, vx::dfe::StrToIndicador, u"0"_s)),
        }};
    return s;
}

const Secao<TgRefNFSeCollectionItem> &SecaoDaNotaReferida()
{
    static const Secao<TgRefNFSeCollectionItem> s{
        u"gRefNFSe"_s, {texto(u"refNFSe"_s, [](auto &r) -> auto & { return r.refNFSe; })}};
    return s;
}

const Secao<TIBSCBSDPS> &SecaoDoDestinatario()
{
    static const Secao<TIBSCBSDPS> s{
        u"Destinatario"_s,
        {
            texto(u"CNPJCPF"_s, [](auto &g) -> auto & { return g.dest.CNPJCPF; }),
            texto(u"NIF"_s, [](auto &g) -> auto & { return g.dest.NIF; }),
            codigo(u"cNaoNIF"_s, [](auto &g) -> auto & { return g.dest.cNaoNIF; }, NaoNIFToStr, StrToNaoNIF, u"0"_s),
            texto(u"xNome"_s, [](auto &g) -> auto & { return g.dest.xNome; }),
            texto(u"CEP"_s, [](auto &g) -> auto & { return g.dest.ender.endNac.CEP; }),
            inteiro(u"cMun"_s, [](auto &g) -> auto & { return g.dest.ender.endNac.cMun; }),
            inteiro(u"cPais"_s, [](auto &g) -> auto & { return g.dest.ender.endExt.cPais; }),
            texto(u"cEndPost"_s, [](auto &g) -> auto & { return g.dest.ender.endExt.cEndPost; }),
            texto(u"xCidade"_s, [](auto &g) -> auto & { return g.dest.ender.endExt.xCidade; }),
            texto(u"xEstProvReg"_s, [](auto &g) -> auto & { return g.dest.ender.endExt.xEstProvReg; }),
            texto(u"Logradouro"_s, [](auto &g) -> auto & { return g.dest.ender.xLgr; }),
            texto(u"Numero"_s, [](auto &g) -> auto & { return g.dest.ender.nro; }),
            texto(u"Complemento"_s, [](auto &g) -> auto & { return g.dest.ender.xCpl; }),
            texto(u"Bairro"_s, [](auto &g) -> auto & { return g.dest.ender.xBairro; }),
            texto(u"Telefone"_s, [](auto &g) -> auto & { return g.dest.fone; }),
            texto(u"Email"_s, [](auto &g) -> auto & { return g.dest.email; }),
            // Carried by the forms of some city layouts of their own.
            lido(texto(u"IE"_s, [](auto &g) -> auto & { return g.dest.IE; })),
            lido(texto(u"IM"_s, [](auto &g) -> auto & { return g.dest.IM; })),
            lido(texto(u"xPais"_s, [](auto &g) -> auto & { return g.dest.xPais; })),
            lido(texto(u"TipoServico"_s, [](auto &g) -> auto & { return g.dest.TipoServico; })),
        }};
    return s;
}

const Secao<TIBSCBSDPS> &SecaoDoImovel()
{
    static const Secao<TIBSCBSDPS> s{
        u"Imovel"_s,
        {
            texto(u"inscImobFisc"_s, [](auto &g) -> auto & { return g.imovel.inscImobFisc; }),
            texto(u"cCIB"_s, [](auto &g) -> auto & { return g.imovel.cCIB; }),
            texto(u"CEP"_s, [](auto &g) -> auto & { return g.imovel.ender.CEP; }),
            texto(u"Logradouro"_s, [](auto &g) -> auto & { return g.imovel.ender.xLgr; }),
            texto(u"Numero"_s, [](auto &g) -> auto & { return g.imovel.ender.nro; }),
            texto(u"Complemento"_s, [](auto &g) -> auto & { return g.imovel.ender.xCpl; }),
            texto(u"Bairro"_s, [](auto &g) -> auto & { return g.imovel.ender.xBairro; }),
            texto(u"cEndPost"_s, [](auto &g) -> auto & { return g.imovel.ender.endExt.cEndPost; }),
            texto(u"xCidade"_s, [](auto &g) -> auto & { return g.imovel.ender.endExt.xCidade; }),
            texto(u"xEstProvReg"_s, [](auto &g) -> auto & { return g.imovel.ender.endExt.xEstProvReg; }),
        }};
    return s;
}

const Secao<TdocumentosCollectionItem> &SecaoDoDocumento()
{
    static const Secao<TdocumentosCollectionItem> s{
        u"Documentos"_s,
        {
            codigo(u"tipoChaveDFe"_s, [](auto &d) -> auto & { return d.dFeNacional.tipoChaveDFe; },
                   tipoChaveDFeToStr, StrTotipoChaveDFe),
            lido(texto(u"xTipoChaveDFe"_s, [](auto &d) -> auto & { return d.dFeNacional.xtipoChaveDFe; })),
            texto(u"chaveDFe"_s, [](auto &d) -> auto & { return d.dFeNacional.ChaveDFe; }),
            inteiro(u"cMunDocFiscal"_s, [](auto &d) -> auto & { return d.docFiscalOutro.cMunDocFiscal; }),
            texto(u"nDocFiscal"_s, [](auto &d) -> auto & { return d.docFiscalOutro.nDocFiscal; }),
            texto(u"xDocFiscal"_s, [](auto &d) -> auto & { return d.docFiscalOutro.xDocFiscal; }),
            texto(u"nDoc"_s, [](auto &d) -> auto & { return d.docOutro.nDoc; }),
            texto(u"xDoc"_s, [](auto &d) -> auto & { return d.docOutro.xDoc; }),
            texto(u"CNPJCPF"_s, [](auto &d) -> auto & { return d.fornec.CNPJCPF; }),
            texto(u"NIF"_s, [](auto &d) -> auto & { return d.fornec.NIF; }),
            codigo(u"cNaoNIF"_s, [](auto &d) -> auto & { return d.fornec.cNaoNIF; }, NaoNIFToStr, StrToNaoNIF),
            texto(u"xNome"_s, [](auto &d) -> auto & { return d.fornec.xNome; }),
            data(u"dtEmiDoc"_s, [](auto &d) -> auto & { return d.dtEmiDoc; }, false),
            data(u"dtCompDoc"_s, [](auto &d) -> auto & { return d.dtCompDoc; }, false),
            codigo(u"tpReeRepRes"_s, [](auto &d) -> auto & { return d.tpReeRepRes; }, tpReeRepResToStr,
                   StrTotpReeRepRes),
            texto(u"xTpReeRepRes"_s, [](auto &d) -> auto & { return d.xTpReeRepRes; }),
            numero(u"vlrReeRepRes"_s, [](auto &d) -> auto & { return d.vlrReeRepRes; }),
        }};
    return s;
}

// The documents end at the first that names none: no key, number or
// supplier.
bool semDocumento(const Leitura &l)
{
    return l.t(u"chaveDFe"_s).isEmpty() && l.t(u"nDocFiscal"_s).isEmpty() && l.t(u"nDoc"_s).isEmpty() &&
           l.t(u"xNome"_s).isEmpty();
}

const Secao<Tvalorestrib> &SecaoDoGrupoIBSCBS()
{
    static const Secao<Tvalorestrib> s{
        u"gIBSCBS"_s,
        {
            codigo(u"CST"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.CST; }, vx::dfe::CSTIBSCBSToStr,
                   vx::dfe::StrToCSTIBSCBS),
            texto(u"cClassTrib"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.cClassTrib; }),
            codigo(u"cCredPres"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.cCredPres; }, vx::dfe::cCredPresToStr,
                   vx::dfe::StrTocCredPres),
        }};
    return s;
}

const Secao<Tvalorestrib> &SecaoDaTributacaoRegular()
{
    static const Secao<Tvalorestrib> s{
        u"gTribRegular"_s,
        {
            codigo(u"CSTReg"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.gTribRegular.CSTReg; },
                   vx::dfe::CSTIBSCBSToStr, vx::dfe::StrToCSTIBSCBS),
            texto(u"cClassTribReg"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.gTribRegular.cClassTribReg; }),
        }};
    return s;
}

const Secao<Tvalorestrib> &SecaoDoDiferimento()
{
    static const Secao<Tvalorestrib> s{
        u"gDif"_s,
        {
            numero(u"pDifUF"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.gDif.pDifUF; }),
            numero(u"pDifMun"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.gDif.pDifMun; }),
            numero(u"pDifCBS"_s, [](auto &v) -> auto & { return v.trib.gIBSCBS.gDif.pDifCBS; }),
        }};
    return s;
}

// ---- The totals of an issued national note ------------------------------------------------

const Secao<TIBSCBSNfse> &SecaoDoIBSCBSDaNFSe()
{
    static const Secao<TIBSCBSNfse> s{
        u"IBSCBSNFSE"_s,
        {
            inteiro(u"cLocalidadeIncid"_s, [](auto &g) -> auto & { return g.cLocalidadeIncid; }),
            texto(u"xLocalidadeIncid"_s, [](auto &g) -> auto & { return g.xLocalidadeIncid; }),
            numero(u"pRedutor"_s, [](auto &g) -> auto & { return g.pRedutor; }),
        }};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDosValoresIBSCBSDaNFSe()
{
    static const Secao<TIBSCBSNfse> s{
        u"IBSCBSValoresNFSE"_s,
        {
            numero(u"vBC"_s, [](auto &g) -> auto & { return g.valores.vBC; }),
            numero(u"vCalcReeRepRes"_s, [](auto &g) -> auto & { return g.valores.vCalcReeRepRes; }),
            numero(u"pIBSUF"_s, [](auto &g) -> auto & { return g.valores.uf.pIBSUF; }),
            numero(u"pRedAliqUF"_s, [](auto &g) -> auto & { return g.valores.uf.pRedAliqUF; }),
            numero(u"pAliqEfetUF"_s, [](auto &g) -> auto & { return g.valores.uf.pAliqEfetUF; }),
            numero(u"pIBSMun"_s, [](auto &g) -> auto & { return g.valores.mun.pIBSMun; }),
            numero(u"pRedAliqMun"_s, [](auto &g) -> auto & { return g.valores.mun.pRedAliqMun; }),
            numero(u"pAliqEfetMun"_s, [](auto &g) -> auto & { return g.valores.mun.pAliqEfetMun; }),
            numero(u"pCBS"_s, [](auto &g) -> auto & { return g.valores.fed.pCBS; }),
            numero(u"pRedAliqCBS"_s, [](auto &g) -> auto & { return g.valores.fed.pRedAliqCBS; }),
            numero(u"pAliqEfetCBS"_s, [](auto &g) -> auto & { return g.valores.fed.pAliqEfetCBS; }),
        }};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDoTotalDaNFSe()
{
    static const Secao<TIBSCBSNfse> s{
        u"TotCIBS"_s, {numero(u"vTotNF"_s, [](auto &g) -> auto & { return g.totCIBS.vTotNF; })}};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDaTributacaoRegularDaNFSe()
{
    static const Secao<TIBSCBSNfse> s{
        u"gTribRegularNFSe"_s,
        {
            numero(u"pAliqEfeRegIBSUF"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.pAliqEfeRegIBSUF; }),
            numero(u"vTribRegIBSUF"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.vTribRegIBSUF; }),
            numero(u"pAliqEfeRegIBSMun"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.pAliqEfeRegIBSMun; }),
            numero(u"vTribRegIBSMun"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.vTribRegIBSMun; }),
            numero(u"pAliqEfeRegCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.pAliqEfeRegCBS; }),
            numero(u"vTribRegCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gTribRegular.vTribRegCBS; }),
        }};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDaCompraGovernamental()
{
    static const Secao<TIBSCBSNfse> s{
        u"gTribCompraGov"_s,
        {
            numero(u"pIBSUF"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.pIBSUF; }),
            numero(u"vIBSUF"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.vIBSUF; }),
            numero(u"pIBSMun"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.pIBSMun; }),
            numero(u"vIBSMun"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.vIBSMun; }),
            numero(u"pCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.pCBS; }),
            numero(u"vCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gTribCompraGov.vCBS; }),
        }};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDoTotalDoIBS()
{
    static const Secao<TIBSCBSNfse> s{
        u"TotgIBS"_s,
        {
            numero(u"vIBSTot"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.vIBSTot; }),
            numero(u"pCredPresIBS"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSCredPres.pCredPresIBS; }),
            numero(u"vCredPresIBS"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSCredPres.vCredPresIBS; }),
            numero(u"vDifUF"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSUFTot.vDifUF; }),
            numero(u"vIBSUF"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSUFTot.vIBSUF; }),
            numero(u"vDifMun"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSMunTot.vDifMun; }),
            numero(u"vIBSMun"_s, [](auto &g) -> auto & { return g.totCIBS.gIBS.gIBSMunTot.vIBSMun; }),
        }};
    return s;
}

const Secao<TIBSCBSNfse> &SecaoDoTotalDaCBS()
{
    static const Secao<TIBSCBSNfse> s{
        u"TotgCBS"_s,
        {
            numero(u"vDifCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gCBS.vDifCBS; }),
            numero(u"vCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gCBS.vCBS; }),
            numero(u"pCredPresCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gCBS.gCBSCredPres.pCredPresCBS; }),
            numero(u"vCredPresCBS"_s, [](auto &g) -> auto & { return g.totCIBS.gCBS.gCBSCredPres.vCredPresCBS; }),
        }};
    return s;
}

} // namespace

const FormaDoIni<TIBSCBSDPS> &FormaDoIBSCBS()
{
    static const FormaDoIni<TIBSCBSDPS> forma{
        secao(SecaoDoIBSCBSDPS()),
        lista<TIBSCBSDPS>(2, [](auto &g) -> auto & { return g.gRefNFSe; }, {SecaoDaNotaReferida()},
                          semChave(u"refNFSe"_s, false)),
        secao(SecaoDoDestinatario()),
        secao(SecaoDoImovel()),
    };
    return forma;
}

const FormaDoIni<Tvalorestrib> &FormaDosValoresIBSCBS()
{
    static const FormaDoIni<Tvalorestrib> forma{
        lista<Tvalorestrib>(4, [](auto &v) -> auto & { return v.gReeRepRes.documentos; }, {SecaoDoDocumento()},
                            semDocumento),
        // The regular taxation and the deferral belong to the situation.
        soCom<Tvalorestrib>(u"gIBSCBS"_s,
                            {secao(SecaoDoGrupoIBSCBS()), secao(SecaoDaTributacaoRegular()),
                             secao(SecaoDoDiferimento())}),
    };
    return forma;
}

const FormaDoIni<TIBSCBSNfse> &FormaDoIBSCBSDaNFSe()
{
    static const FormaDoIni<TIBSCBSNfse> forma{
        secao(SecaoDoIBSCBSDaNFSe()),
        secao(SecaoDosValoresIBSCBSDaNFSe()),
        // The groups of the totals are read only with the note's total.
        soCom<TIBSCBSNfse>(u"TotCIBS"_s,
                           {secao(SecaoDoTotalDaNFSe()), secao(SecaoDaTributacaoRegularDaNFSe()),
                            secao(SecaoDaCompraGovernamental()), secao(SecaoDoTotalDoIBS()),
                            secao(SecaoDoTotalDaCBS())}),
    };
    return forma;
}

} // namespace vx::nfse::detail
