#include "fiscal/nfse/providers/Ginfes/CamposGinfes.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"

#include <tuple>
#include <type_traits>
#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;

namespace {

constexpr int Sempre = 1, SeHouver = 0;

// The rows reach a field of the note by one accessor, for writing from a
// const note and for storing what was read.
template <typename T>
using Acesso = T &(*)(TNFSe &);

TNFSe &mut(const TNFSe &n) { return const_cast<TNFSe &>(n); }

template <typename T>
CampoDoLeiaute campo(const QString &el, TVIVoTipoCampo tipo, int min, int max, int oc, Acesso<T> a)
{
    return ValorDe(
        el, tipo, min, max, oc, [a](const TNFSe &n, int) { return QVariant::fromValue(a(mut(n))); },
        [a](TNFSe &n, int, const QVariant &v) {
            if constexpr (std::is_same_v<T, Decimal>)
                a(n) = DecimalLido(v);
            else if constexpr (std::is_same_v<T, int>)
                a(n) = v.toString().trimmed().toInt();
            else
                a(n) = v.toString();
        });
}

// A code of the document model's tables; a text outside the table leaves
// the field as it was.
template <typename E>
CampoDoLeiaute codigo(const QString &el, int min, int max, int oc, QString (*para)(E), E (*de)(bool &, QStringView),
                      Acesso<E> a)
{
    return ValorDe(
        el, TVIVoTipoCampo::tcStr, min, max, oc, [a, para](const TNFSe &n, int) { return QVariant(para(a(mut(n)))); },
        [a, de](TNFSe &n, int, const QVariant &v) {
            bool ok = false;
            const E e = de(ok, v.toString().trimmed());
            if (ok)
                a(n) = e;
        });
}

CampoDoLeiaute quando(CampoDoLeiaute c, std::function<bool(const TNFSe &, int)> condicao)
{
    c.quando = std::move(condicao);
    return c;
}

CampoDoLeiaute descrito(CampoDoLeiaute c, const QString &descricao)
{
    c.descricao = descricao;
    return c;
}

bool positivo(const Decimal &d) { return d > Decimal(); }

const TtribFed &fed(const TNFSe &n) { return n.Servico.Valores.tribFed; }
const TtotTrib &tot(const TNFSe &n) { return n.Servico.Valores.totTrib; }

// CST 04 and 06 carry their rates even when zero.
bool cstComAliquotas(const TtribFed &f) { return f.CST == TCST::cst04 || f.CST == TCST::cst06; }
// Only the CST goes when nothing has a value and the CST asks for no rates.
bool soCST(const TtribFed &f)
{
    return !positivo(f.vBCPisCofins) && !positivo(f.pAliqPis) && !positivo(f.pAliqCofins) && !positivo(f.vPis) &&
           !positivo(f.vCofins) && !cstComAliquotas(f);
}
bool percentuaisPorEsfera(const TtotTrib &t)
{
    return positivo(t.pTotTribFed) || positivo(t.pTotTribEst) || positivo(t.pTotTribMun);
}

} // namespace

const TabelaDeCampos &ComercioExteriorGinfes()
{
    static const TabelaDeCampos tabela{Grupo(
        u"comExt"_s,
        {codigo<TmdPrestacao>(u"mdPrestacao"_s, 1, 1, Sempre, &mdPrestacaoToStr, &StrTomdPrestacao,
                              [](TNFSe &n) -> TmdPrestacao & { return n.Servico.comExt.mdPrestacao; }),
         codigo<TvincPrest>(u"vincPrest"_s, 1, 1, Sempre, &vincPrestToStr, &StrTovincPrest,
                            [](TNFSe &n) -> TvincPrest & { return n.Servico.comExt.vincPrest; }),
         campo<int>(u"tpMoeda"_s, TVIVoTipoCampo::tcInt, 3, 3, Sempre,
                    [](TNFSe &n) -> int & { return n.Servico.comExt.tpMoeda; }),
         campo<Decimal>(u"vServMoeda"_s, TVIVoTipoCampo::tcDe2, 1, 15, Sempre,
                        [](TNFSe &n) -> Decimal & { return n.Servico.comExt.vServMoeda; }),
         codigo<TmecAFComexP>(u"mecAFComexP"_s, 2, 2, Sempre, &mecAFComexPToStr, &StrTomecAFComexP,
                              [](TNFSe &n) -> TmecAFComexP & { return n.Servico.comExt.mecAFComexP; }),
         codigo<TmecAFComexT>(u"mecAFComexT"_s, 2, 2, Sempre, &mecAFComexTToStr, &StrTomecAFComexT,
                              [](TNFSe &n) -> TmecAFComexT & { return n.Servico.comExt.mecAFComexT; }),
         codigo<TMovTempBens>(u"movTempBens"_s, 1, 1, Sempre, &MovTempBensToStr, &StrToMovTempBens,
                              [](TNFSe &n) -> TMovTempBens & { return n.Servico.comExt.movTempBens; }),
         campo<QString>(u"nDI"_s, TVIVoTipoCampo::tcStr, 1, 12, SeHouver,
                        [](TNFSe &n) -> QString & { return n.Servico.comExt.nDI; }),
         campo<QString>(u"nRE"_s, TVIVoTipoCampo::tcStr, 1, 12, SeHouver,
                        [](TNFSe &n) -> QString & { return n.Servico.comExt.nRE; }),
         campo<int>(u"mdic"_s, TVIVoTipoCampo::tcInt, 1, 1, Sempre,
                    [](TNFSe &n) -> int & { return n.Servico.comExt.mdic; })},
        [](const TNFSe &n, int) { return positivo(n.Servico.comExt.vServMoeda); })};
    return tabela;
}

const TabelaDeCampos &TributosGinfes()
{
    static const TabelaDeCampos tabela = [] {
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
                par.push_back(quando(c, [sempre, aliquota](const TNFSe &n, int) {
                    const TtribFed &f = fed(n);
                    if (soCST(f))
                        return false;
                    return !aliquota || cstComAliquotas(f) == sempre;
                }));
            }
            return par;
        };
        TabelaDeCampos piscofins{codigo<TCST>(u"CST"_s, 2, 2, Sempre, &CSTToStr, &StrToCST,
                                              [](TNFSe &n) -> TCST & { return n.Servico.Valores.tribFed.CST; })};
        for (const auto &[el, max, m, aliquota] :
             {std::tuple{u"vBCPisCofins"_s, 15, &TtribFed::vBCPisCofins, false},
              std::tuple{u"pAliqPis"_s, 5, &TtribFed::pAliqPis, true},
              std::tuple{u"pAliqCofins"_s, 5, &TtribFed::pAliqCofins, true},
              std::tuple{u"vPis"_s, 15, &TtribFed::vPis, false}, std::tuple{u"vCofins"_s, 15, &TtribFed::vCofins, false}})
            for (CampoDoLeiaute &c : valor(el, max, m, aliquota))
                piscofins.push_back(std::move(c));
        piscofins.push_back(quando(codigo<TtpRetPisCofins>(u"tpRetPisCofins"_s, 1, 1, SeHouver, &tpRetPisCofinsToStr,
                                                           &StrTotpRetPisCofins,
                                                           [](TNFSe &n) -> TtpRetPisCofins & {
                                                               return n.Servico.Valores.tribFed.tpRetPisCofins;
                                                           }),
                                   [](const TNFSe &n, int) { return !soCST(fed(n)); }));

        auto percentual = [](const QString &el, Decimal TtotTrib::*m) {
            return ValorDe(
                el, TVIVoTipoCampo::tcDe2, 1, 5, Sempre, [m](const TNFSe &n, int) { return QVariant::fromValue(tot(n).*m); },
                [m](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.totTrib.*m = DecimalLido(v); });
        };
        CampoDoLeiaute totTrib = Grupo(
            u"totTrib"_s,
            {quando(percentual(u"pTotTribSN"_s, &TtotTrib::pTotTribSN),
                    [](const TNFSe &n, int) { return !percentuaisPorEsfera(tot(n)); }),
             Grupo(u"pTotTrib"_s,
                   {percentual(u"pTotTribFed"_s, &TtotTrib::pTotTribFed),
                    percentual(u"pTotTribEst"_s, &TtotTrib::pTotTribEst),
                    percentual(u"pTotTribMun"_s, &TtotTrib::pTotTribMun)},
                   [](const TNFSe &n, int) { return percentuaisPorEsfera(tot(n)); })});
        return TabelaDeCampos{Grupo(u"trib"_s, {Grupo(u"tribFed"_s, {Grupo(u"piscofins"_s, piscofins)}), totTrib},
                                    [](const TNFSe &n, int) { return fed(n).CST != TCST::cstVazio; })};
    }();
    return tabela;
}

const TabelaDeCampos &EnderecoExteriorGinfes()
{
    static const TabelaDeCampos tabela{Grupo(
        u"EnderecoExterior"_s,
        {descrito(ValorDe(
                      u"CodigoPais"_s, TVIVoTipoCampo::tcInt, 4, 4, SeHouver,
                      [](const TNFSe &n, int) { return QVariant(CodPaisBacenToCodISO(n.Tomador.Endereco.CodigoPais)); },
                      [](TNFSe &n, int, const QVariant &v) {
                          n.Tomador.Endereco.CodigoPais = CodISOToCodPaisBacen(v.toString().trimmed().toInt());
                      }),
                  u"Código do País"_s),
         descrito(campo<QString>(u"EnderecoCompletoExterior"_s, TVIVoTipoCampo::tcStr, 1, 255, SeHouver,
                                 [](TNFSe &n) -> QString & { return n.Tomador.Endereco.Endereco; }),
                  u"Logradouro"_s),
         campo<QString>(u"cEndPost"_s, TVIVoTipoCampo::tcStr, 1, 11, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.CEP; }),
         campo<QString>(u"xCidade"_s, TVIVoTipoCampo::tcStr, 1, 60, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.xMunicipio; }),
         campo<QString>(u"xEstProvReg"_s, TVIVoTipoCampo::tcStr, 1, 60, Sempre,
                        [](TNFSe &n) -> QString & { return n.Tomador.Endereco.UF; })},
        [](const TNFSe &n, int) { return !n.Tomador.Endereco.Endereco.trimmed().isEmpty(); })};
    return tabela;
}

bool TomadorNoExteriorGinfes(const TNFSe &n)
{
    const TEndereco &e = n.Tomador.Endereco;
    if (e.CodigoPais == 0)
        return vx::TextFold::digitsOnly(e.CodigoMunicipio) == u"9999999"_s;
    return e.CodigoPais != 1058;
}

bool TemIBSCBSGinfes(const TNFSe &n)
{
    const TIBSCBSDPS &g = n.IBSCBS;
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
           !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

} // namespace vx::nfse
