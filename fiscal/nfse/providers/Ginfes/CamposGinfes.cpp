/*
 * Describes the groups Ginfes adds to the RPS as tables whose rows tie an element name, a format,
 * a length range and an occurrence to a member of the note. Writing and reading go through the
 * same rows, so changing a row changes both directions. Each table is built on the first call and
 * kept for the rest of the program, which is why its lambdas capture by value. Conditions on rows
 * and groups decide what a given note writes, while the two predicates at the end let the caller
 * decide whether the foreign address and the IBS/CBS group apply.
 */
#include "fiscal/nfse/providers/Ginfes/CamposGinfes.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/TributosFederaisDoRps.h"

#include <tuple>
#include <type_traits>
#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;

namespace {

// Occurrences of a row: `Sempre` writes the element even for an empty or zero value, `SeHouver`
// only when there is a value. A condition on the row or on its group comes before either.
constexpr int Sempre = 1, SeHouver = 0;

using namespace linhas;

// Strictly above zero: zero and negative amounts count as not filled in.
bool positivo(const Decimal &d) { return d > Decimal(); }

const TtribFed &fed(const TNFSe &n) { return n.Servico.Valores.tribFed; }
const TtotTrib &tot(const TNFSe &n) { return n.Servico.Valores.totTrib; }

// Tells which of the two forms of the tax totals a note uses. One sphere above zero is enough:
// 13.45 federal with 0 state and 0 municipal gives true.
bool percentuaisPorEsfera(const TtotTrib &t)
{
    return positivo(t.pTotTribFed) || positivo(t.pTotTribEst) || positivo(t.pTotTribMun);
}

} // namespace

const TabelaDeCampos &ComercioExteriorGinfes()
{
    // The condition at the end governs the whole group: with `vServMoeda` at 0 even the rows
    // marked `Sempre` are left out. Once the group is open, only `nDI` and `nRE` may be missing.
    static const TabelaDeCampos tabela{Grupo(
        u"comExt"_s,
        {Codigo<TmdPrestacao>(u"mdPrestacao"_s, 1, 1, Sempre, &mdPrestacaoToStr, &StrTomdPrestacao,
                              [](TNFSe &n) -> TmdPrestacao & { return n.Servico.comExt.mdPrestacao; }),
         Codigo<TvincPrest>(u"vincPrest"_s, 1, 1, Sempre, &vincPrestToStr, &StrTovincPrest,
                            [](TNFSe &n) -> TvincPrest & { return n.Servico.comExt.vincPrest; }),
         Campo<int>(u"tpMoeda"_s, TVIVoTipoCampo::tcInt, 3, 3, Sempre,
                    [](TNFSe &n) -> int & { return n.Servico.comExt.tpMoeda; }),
         Campo<Decimal>(u"vServMoeda"_s, TVIVoTipoCampo::tcDe2, 1, 15, Sempre,
                        [](TNFSe &n) -> Decimal & { return n.Servico.comExt.vServMoeda; }),
         Codigo<TmecAFComexP>(u"mecAFComexP"_s, 2, 2, Sempre, &mecAFComexPToStr, &StrTomecAFComexP,
                              [](TNFSe &n) -> TmecAFComexP & { return n.Servico.comExt.mecAFComexP; }),
         Codigo<TmecAFComexT>(u"mecAFComexT"_s, 2, 2, Sempre, &mecAFComexTToStr, &StrTomecAFComexT,
                              [](TNFSe &n) -> TmecAFComexT & { return n.Servico.comExt.mecAFComexT; }),
         Codigo<TMovTempBens>(u"movTempBens"_s, 1, 1, Sempre, &MovTempBensToStr, &StrToMovTempBens,
                              [](TNFSe &n) -> TMovTempBens & { return n.Servico.comExt.movTempBens; }),
         Campo<QString>(u"nDI"_s, TVIVoTipoCampo::tcStr, 1, 12, SeHouver,
                        [](TNFSe &n) -> QString & { return n.Servico.comExt.nDI; }),
         Campo<QString>(u"nRE"_s, TVIVoTipoCampo::tcStr, 1, 12, SeHouver,
                        [](TNFSe &n) -> QString & { return n.Servico.comExt.nRE; }),
         Campo<int>(u"mdic"_s, TVIVoTipoCampo::tcInt, 1, 1, Sempre,
                    [](TNFSe &n) -> int & { return n.Servico.comExt.mdic; })},
        [](const TNFSe &n, int) { return positivo(n.Servico.comExt.vServMoeda); })};
    return tabela;
}

const TabelaDeCampos &TributosGinfes()
{
    static const TabelaDeCampos tabela = [] {
        // Builds the rows of one PIS/COFINS element. A value gets one row; a rate gets two with
        // the same name and member but different occurrences, whose conditions exclude each other,
        // so the element is written at most once. The member pointer serves getter and setter
        // alike, so whichever row reads the element fills the same field.
        auto valor = [](const QString &el, int max, Decimal TtribFed::*m, bool aliquota) {
            TabelaDeCampos par;
            // A rate of CST 04 or 06 is always written; otherwise, like the
            // values, only when it has a value.
            const std::vector<int> ocorrencias = aliquota ? std::vector<int>{Sempre, SeHouver} : std::vector<int>{SeHouver};
            for (const int oc : ocorrencias) {
                CampoDoLeiaute c = ValorDe(
                    el, TVIVoTipoCampo::tcDe2, 1, max, oc, [m](const TNFSe &n, int) { return QVariant::fromValue(fed(n).*m); },
                    [m](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.tribFed.*m = DecimalLido(v); });
                const bool sempre = oc == Sempre;
                // A situation that takes the CST alone drops both rows. Otherwise a value passes,
                // and a rate passes only in the row matching its CST: with CST 04 and a rate of 0
                // the `Sempre` row writes the zero, while a CST without mandatory rates uses the
                // `SeHouver` row and the zero is omitted.
                par.push_back(Quando(c, [sempre, aliquota](const TNFSe &n, int) {
                    const TtribFed &f = fed(n);
                    if (SoCstPisCofins(f))
                        return false;
                    return !aliquota || CstComAliquotas(f) == sempre;
                }));
            }
            return par;
        };
        // The CST opens the group and has no condition of its own, so it is the one element left
        // for a CST-only situation.
        TabelaDeCampos piscofins{Codigo<TCST>(u"CST"_s, 2, 2, Sempre, &CSTToStr, &StrToCST,
                                              [](TNFSe &n) -> TCST & { return n.Servico.Valores.tribFed.CST; })};
        // The order of these tuples is the order of the elements in the document: base, both
        // rates, then both values.
        for (const auto &[el, max, m, aliquota] :
             {std::tuple{u"vBCPisCofins"_s, 15, &TtribFed::vBCPisCofins, false},
              std::tuple{u"pAliqPis"_s, 5, &TtribFed::pAliqPis, true},
              std::tuple{u"pAliqCofins"_s, 5, &TtribFed::pAliqCofins, true},
              std::tuple{u"vPis"_s, 15, &TtribFed::vPis, false}, std::tuple{u"vCofins"_s, 15, &TtribFed::vCofins, false}})
            for (CampoDoLeiaute &c : valor(el, max, m, aliquota))
                piscofins.push_back(std::move(c));
        // Placed after the loop so that it closes the group; it disappears with the values when
        // only the CST goes.
        piscofins.push_back(Quando(Codigo<TtpRetPisCofins>(u"tpRetPisCofins"_s, 1, 1, SeHouver, &tpRetPisCofinsToStr,
                                                           &StrTotpRetPisCofins,
                                                           [](TNFSe &n) -> TtpRetPisCofins & {
                                                               return n.Servico.Valores.tribFed.tpRetPisCofins;
                                                           }),
                                   [](const TNFSe &n, int) { return !SoCstPisCofins(fed(n)); }));

        auto percentual = [](const QString &el, Decimal TtotTrib::*m) {
            return ValorDe(
                el, TVIVoTipoCampo::tcDe2, 1, 5, Sempre, [m](const TNFSe &n, int) { return QVariant::fromValue(tot(n).*m); },
                [m](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.totTrib.*m = DecimalLido(v); });
        };
        // The two conditions are opposites, so exactly one form is written. With all three spheres
        // at 0 it is `pTotTribSN`, even if that is 0 too; otherwise `pTotTrib` carries all three
        // percentages, zeros included.
        CampoDoLeiaute totTrib = Grupo(
            u"totTrib"_s,
            {Quando(percentual(u"pTotTribSN"_s, &TtotTrib::pTotTribSN),
                    [](const TNFSe &n, int) { return !percentuaisPorEsfera(tot(n)); }),
             Grupo(u"pTotTrib"_s,
                   {percentual(u"pTotTribFed"_s, &TtotTrib::pTotTribFed),
                    percentual(u"pTotTribEst"_s, &TtotTrib::pTotTribEst),
                    percentual(u"pTotTribMun"_s, &TtotTrib::pTotTribMun)},
                   [](const TNFSe &n, int) { return percentuaisPorEsfera(tot(n)); })});
        // The CST decides for the totals as well: with `cstVazio` the whole "trib" is left out,
        // whatever percentages the note holds.
        return TabelaDeCampos{Grupo(u"trib"_s, {Grupo(u"tribFed"_s, {Grupo(u"piscofins"_s, piscofins)}), totTrib},
                                    [](const TNFSe &n, int) { return fed(n).CST != TCST::cstVazio; })};
    }();
    return tabela;
}

const TabelaDeCampos &EnderecoExteriorGinfes()
{
    // The group must stay the first row, since GerarTomadorNoExterior takes `front()` and writes
    // its children itself. Its condition looks only at the street, not at the country, so a writer
    // has to ask TomadorNoExteriorGinfes first.
    static const TabelaDeCampos tabela{Grupo(
        u"EnderecoExterior"_s,
        {Descrito(ValorDe(
                      u"CodigoPais"_s, TVIVoTipoCampo::tcInt, 4, 4, SeHouver,
                      [](const TNFSe &n, int) { return QVariant(CodPaisBacenToCodISO(n.Tomador.Endereco.CodigoPais)); },
                      [](TNFSe &n, int, const QVariant &v) {
                          n.Tomador.Endereco.CodigoPais = CodISOToCodPaisBacen(v.toString().trimmed().toInt());
                      }),
                  u"Código do País"_s),
         Descrito(Campo<QString>(u"EnderecoCompletoExterior"_s, TVIVoTipoCampo::tcStr, 1, 255, SeHouver,
                                 [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
                  u"Logradouro"_s),
         Campo<QString>(u"cEndPost"_s, TVIVoTipoCampo::tcStr, 1, 11, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
         Campo<QString>(u"xCidade"_s, TVIVoTipoCampo::tcStr, 1, 60, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
         Campo<QString>(u"xEstProvReg"_s, TVIVoTipoCampo::tcStr, 1, 60, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; })},
        [](const TNFSe &n, int) { return !n.Tomador.Endereco.Endereco.trimmed().isEmpty(); })};
    return tabela;
}

bool TomadorNoExteriorGinfes(const TNFSe &n)
{
    // The city code counts only when the country is 0: country 0 with city 9999999 is abroad,
    // country 0 with 3550308 is not, and country 1058 is Brazil even with city 9999999.
    const TEndereco &e = n.Tomador.Endereco;
    if (e.CodigoPais == 0)
        return vx::TextFold::digitsOnly(e.CodigoMunicipio) == u"9999999"_s;
    return e.CodigoPais != 1058;
}

bool TemIBSCBSGinfes(const TNFSe &n)
{
    // Any one of these is enough. A recipient is recognised by its name alone, and a property by
    // its `cCIB` or by a postal code, Brazilian or foreign.
    const TIBSCBSDPS &g = n.IBSCBS;
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
           !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

} // namespace vx::nfse
