/*
 * Builds the tables of elements that Publica adds to the RPS, each entry joining an element name,
 * its type and size limits, a getter and a setter. The writer takes values out of the note through
 * the getters and the reader puts them back through the setters, so one entry serves both
 * directions. Groups and conditional entries also carry a test on the note that decides whether
 * they are written. The tables below "Servico" and "Valores" are built once and shared, while the
 * final groups are built on every call because the instalments convert their payment condition
 * through the provider passed in.
 */
#include "fiscal/nfse/providers/Publica/CamposPublica.h"

#include "core/util/TextFold.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/providers/comum/LinhasDeCampos.h"
#include "fiscal/nfse/providers/comum/TributosFederaisDoRps.h"

#include <vector>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using namespace linhas;
using vx::dfe::TVIVoTipoCampo;

namespace {

// Passed as the occurrence of an entry: Sempre marks an element that is required once its group is
// written, SeHouver one that depends on there being a value.
constexpr int Sempre = 1, SeHouver = 0;
constexpr auto S = TVIVoTipoCampo::tcStr;
constexpr auto I = TVIVoTipoCampo::tcInt;
constexpr auto D2 = TVIVoTipoCampo::tcDe2;

// Strictly above zero, so a zero or negative retention does not open a group.
bool positivo(const Decimal &d) { return d > Decimal(); }
const TtribFed &fed(const TNFSe &n) { return n.Servico.Valores.tribFed; }
// Text made of blanks alone counts as empty, here and in the group conditions built on this test.
bool preenchido(const QString &t) { return !t.trimmed().isEmpty(); }

// The address of the addressee and of the property: the same elements over
// two model shapes.
template <typename End>
TabelaDeCampos endereco(Acesso<End> e, std::function<QString &(End &)> cep, std::function<int &(End &)> municipio)
{
    // Makes the entry of a plain text member from a pointer to it, so the same line works for both
    // address types. The accessor takes a mutable note, hence Mut in the getter, which only reads
    // through it. The accessor and the member pointer are captured by value because the entry
    // outlives this call.
    auto texto = [e](const QString &el, int min, int max, QString End::*m) {
        return ValorDe(
            el, S, min, max, SeHouver, [e, m](const TNFSe &n, int) { return QVariant(e(Mut(n)).*m); },
            [e, m](TNFSe &n, int, const QVariant &v) { e(n).*m = v.toString(); });
    };
    // The postal code and the city code come through their own accessors because the two models
    // keep them in different places: Tender inside endNac, TenderImovel in the address itself. The
    // postal code is written as digits alone, so "12345-678" goes out as "12345678" and fits the
    // fixed size of 8. Reading back only trims it.
    return {
        ValorDe(
            u"Cep"_s, S, 8, 8, SeHouver, [e, cep](const TNFSe &n, int) { return QVariant(vx::TextFold::digitsOnly(cep(e(Mut(n))))); },
            [e, cep](TNFSe &n, int, const QVariant &v) { cep(e(n)) = v.toString().trimmed(); }),
        texto(u"Logradouro"_s, 1, 255, &End::xLgr),
        texto(u"Numero"_s, 1, 60, &End::nro),
        texto(u"Bairro"_s, 1, 60, &End::xBairro),
        texto(u"Complemento"_s, 1, 156, &End::xCpl),
        ValorDe(
            u"CodigoPais"_s, I, 4, 4, SeHouver, [e](const TNFSe &n, int) { return QVariant(e(Mut(n)).endExt.cPais); },
            [e](TNFSe &n, int, const QVariant &v) { e(n).endExt.cPais = v.toString().trimmed().toInt(); }),
        texto(u"Uf"_s, 2, 2, &End::UF),
        texto(u"DescricaoMunicipio"_s, 1, 100, &End::DescricaoMunicipio),
        ValorDe(
            u"CodigoMunicipio"_s, I, 7, 7, SeHouver, [e, municipio](const TNFSe &n, int) { return QVariant(municipio(e(Mut(n)))); },
            [e, municipio](TNFSe &n, int, const QVariant &v) { municipio(e(n)) = v.toString().trimmed().toInt(); }),
    };
}

// The whole group hangs on the addressee's name: with a blank xNome nothing of it is written, even
// if an id or an address is filled. That is also why "Nome" can be required inside it.
CampoDoLeiaute destinatario()
{
    auto dest = [](const TNFSe &n) -> const TDadosdaPessoa & { return n.IBSCBS.dest; };
    return Grupo(
        u"Destinatario"_s,
        {ValorDe(
             u"TipoDestinatario"_s, S, 1, 1, SeHouver,
             [dest](const TNFSe &n, int) {
                 // The type is derived and not stored: "3" for a filled NIF, "0" for no tax id,
                 // "1" for up to 11 letters and digits, "2" for more. The NIF is tested first, so
                 // the length of the tax id only matters when there is no NIF.
                 const TDadosdaPessoa &d = dest(n);
                 if (preenchido(d.NIF))
                     return QVariant(u"3"_s);
                 // Counts letters and digits only, so punctuation does not change the type:
                 // "000.000.000-00" has 14 characters but counts 11 and gives "1", while
                 // "00.000.000/0000-00" counts 14 and gives "2".
                 qsizetype letras = 0;
                 for (const QChar c : d.CNPJCPF.trimmed())
                     letras += c.isLetterOrNumber() ? 1 : 0;
                 return QVariant(letras == 0 ? u"0"_s : letras <= 11 ? u"1"_s : u"2"_s);
             },
             // Told by the identification itself when read back.
             [](TNFSe &, int, const QVariant &) {}),
         // The tax id when there is one, else the foreign id; neither, nothing.
         Quando(ValorDe(
             u"Identificacao"_s, S, 1, 20, Sempre,
             [dest](const TNFSe &n, int) {
                 // The tax id goes out as the note holds it, punctuation included. The condition
                 // around this entry makes sure that one of the two ids is filled, so the required
                 // element is not asked for with nothing to put in it.
                 const TDadosdaPessoa &d = dest(n);
                 return QVariant(preenchido(d.CNPJCPF) ? d.CNPJCPF : d.NIF);
             },
             [](TNFSe &n, int, const QVariant &v) {
                 // One element carries either id, so the reader has to tell them apart by form. A
                 // text of digits only, 14 at most, goes to CNPJCPF; anything else goes to NIF.
                 // "12345678901" is thus a tax id, while "AB1234" or a run of 15 digits is a
                 // foreign one.
                 const QString t = v.toString().trimmed();
                 const bool brasileiro = !t.isEmpty() && vx::TextFold::digitsOnly(t).size() == t.size() && t.size() <= 14;
                 (brasileiro ? n.IBSCBS.dest.CNPJCPF : n.IBSCBS.dest.NIF) = t;
             }),
                [dest](const TNFSe &n, int) { return preenchido(dest(n).CNPJCPF) || preenchido(dest(n).NIF); }),
         Campo<QString>(u"TipoServico"_s, S, 1, 1, SeHouver, [](TNFSe &n) -> QString & { return n.IBSCBS.dest.TipoServico; }),
         Campo<QString>(u"Nome"_s, S, 1, 300, Sempre, [](TNFSe &n) -> QString & { return n.IBSCBS.dest.xNome; }),
         Campo<QString>(u"Fone"_s, S, 6, 20, SeHouver, [](TNFSe &n) -> QString & { return n.IBSCBS.dest.fone; }),
         Campo<QString>(u"Email"_s, S, 1, 80, SeHouver, [](TNFSe &n) -> QString & { return n.IBSCBS.dest.email; }),
         Grupo(u"Endereco"_s,
               endereco<Tender>([](TNFSe &n) -> Tender & { return n.IBSCBS.dest.ender; },
                                [](Tender &e) -> QString & { return e.endNac.CEP; },
                                [](Tender &e) -> int & { return e.endNac.cMun; }),
               [](const TNFSe &n, int) {
                   // A postal code, national or foreign, is what opens the address. A street or a
                   // district filled without either of them is not written.
                   const Tender &e = n.IBSCBS.dest.ender;
                   return preenchido(e.endNac.CEP) || preenchido(e.endExt.cEndPost);
               })},
        [dest](const TNFSe &n, int) { return preenchido(dest(n).xNome); });
}

// The property follows the addressee's pattern: a type derived from the address, then its
// registrations and the address. The type has an empty setter because the address read back
// already implies it.
CampoDoLeiaute imovel()
{
    return Grupo(
        u"Imovel"_s,
        {ValorDe(
             u"TipoImovel"_s, S, 1, 1, SeHouver,
             [](const TNFSe &n, int) {
                 // A filled foreign postal code makes the property type "2"; everything else is
                 // "1", including a property known only by its CIB.
                 return QVariant(preenchido(n.IBSCBS.imovel.ender.endExt.cEndPost) ? u"2"_s : u"1"_s);
             },
             [](TNFSe &, int, const QVariant &) {}),
         Campo<QString>(u"InscImob"_s, S, 1, 30, SeHouver, [](TNFSe &n) -> QString & { return n.IBSCBS.imovel.inscImobFisc; }),
         Campo<QString>(u"CIB"_s, S, 1, 8, SeHouver, [](TNFSe &n) -> QString & { return n.IBSCBS.imovel.cCIB; }),
         Grupo(u"Endereco"_s,
               endereco<TenderImovel>([](TNFSe &n) -> TenderImovel & { return n.IBSCBS.imovel.ender; },
                                      [](TenderImovel &e) -> QString & { return e.CEP; },
                                      [](TenderImovel &e) -> int & { return e.CodigoMunicipio; }),
               [](const TNFSe &n, int) {
                   // Same rule as for the addressee, but the national postal code sits directly in
                   // the address of this model.
                   const TenderImovel &e = n.IBSCBS.imovel.ender;
                   return preenchido(e.CEP) || preenchido(e.endExt.cEndPost);
               })},
        [](const TNFSe &n, int) {
            // The CIB or one of the two postal codes opens the group. The registration in
            // inscImobFisc alone does not, so it is written only along with one of these.
            const TDadosimovel &i = n.IBSCBS.imovel;
            return preenchido(i.cCIB) || preenchido(i.ender.CEP) || preenchido(i.ender.endExt.cEndPost);
        });
}

// The instalments are a repeated element inside one group, with the index of the current item
// passed to each getter and setter.
CampoDoLeiaute parcelas(const TVIVoNFSeXProvider &provedor)
{
    // The lambdas keep this pointer and call the provider when a field is written or read, so the
    // returned entry must not outlive the provider.
    const TVIVoNFSeXProvider *p = &provedor;
    auto parcela = [](TNFSe &n, int i) -> TParcelasCollectionItem & { return n.CondicaoPagamento.Parcelas[i]; };
    return Grupo(
        u"CondicaoPagamento"_s,
        {Lista(u"Parcelas"_s, [](const TNFSe &n) { return int(n.CondicaoPagamento.Parcelas.Count()); },
               [](TNFSe &n) {
                   // Called to add an item while reading: it appends one and returns its index for
                   // the setters to fill. With two instalments already held, New makes the count 3
                   // and the index returned is 2.
                   n.CondicaoPagamento.Parcelas.New();
                   return int(n.CondicaoPagamento.Parcelas.Count()) - 1;
               },
               {Descrito(ValorDe(
                             u"Condicao"_s, S, 1, 15, Sempre,
                             [p, parcela](const TNFSe &n, int i) { return QVariant(p->CondicaoPagToStr(parcela(Mut(n), i).Condicao)); },
                             [p, parcela](TNFSe &n, int i, const QVariant &v) {
                                 // A code the provider does not know leaves the new instalment's
                                 // condition as New created it, rather than storing a conversion
                                 // that failed.
                                 bool ok = false;
                                 const TnfseCondicaoPagamento c = p->StrToCondicaoPag(ok, v.toString().trimmed());
                                 if (ok)
                                     parcela(n, i).Condicao = c;
                             }),
                         u"Forma de Pagamento"_s),
                Descrito(ValorDe(
                             u"Parcela"_s, S, 1, 3, Sempre,
                             [parcela](const TNFSe &n, int i) { return QVariant(parcela(Mut(n), i).Parcela); },
                             [parcela](TNFSe &n, int i, const QVariant &v) { parcela(n, i).Parcela = v.toString().trimmed(); }),
                         u"Numero da Parcela"_s),
                Descrito(ValorDe(
                             u"Valor"_s, D2, 1, 18, Sempre,
                             [parcela](const TNFSe &n, int i) { return QVariant::fromValue(parcela(Mut(n), i).Valor); },
                             [parcela](TNFSe &n, int i, const QVariant &v) { parcela(n, i).Valor = DecimalLido(v); }),
                         u"Valor da Parcela"_s),
                Descrito(ValorDe(
                             u"DataVencimento"_s, TVIVoTipoCampo::tcDat, 10, 10, Sempre,
                             [parcela](const TNFSe &n, int i) { return QVariant(parcela(Mut(n), i).DataVencimento); },
                             [parcela](TNFSe &n, int i, const QVariant &v) {
                                 // Keeps the day alone, at midnight. An invalid date, or one up to
                                 // the year 1900, becomes a null date: 1899-12-30, the zero day of
                                 // some date formats, is stored as no due date at all.
                                 const QDate d = v.toDateTime().date();
                                 parcela(n, i).DataVencimento =
                                     d.isValid() && d.year() > 1900 ? QDateTime(d, QTime(0, 0)) : QDateTime();
                             }),
                         u"Data de vencimento"_s)})},
        [](const TNFSe &n, int) { return n.CondicaoPagamento.Parcelas.Count() > 0; });
}

// Type 1 identifies the site by its address and type 2 by its code. With a different type the
// group is not written, whatever else is filled.
CampoDoLeiaute construcaoCivil()
{
    auto obra = [](const TNFSe &n) -> const TDadosConstrucaoCivil & { return n.ConstrucaoCivil; };
    // Adds to a text field the description that goes with it, keeping the entries below to one
    // call each.
    auto texto = [](const QString &el, int min, int max, int oc, Acesso<QString> a, const QString &d) {
        return Descrito(Campo<QString>(el, S, min, max, oc, a), d);
    };
    return Grupo(
        u"ConstrucaoCivil"_s,
        {Descrito(Campo<int>(u"TipoIdentificacaoObra"_s, S, 1, 1, Sempre, [](TNFSe &n) -> int & { return n.ConstrucaoCivil.Tipo; }),
                  u"Tipo Identificação Obra"_s),
         Quando(texto(u"CodigoObra"_s, 1, 15, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.CodigoObra; },
                      u"Código da Obra"_s),
                [obra](const TNFSe &n, int) { return obra(n).Tipo == 2 && preenchido(obra(n).CodigoObra); }),
         Grupo(u"EnderecoCompleto"_s,
               {texto(u"Cep"_s, 8, 8, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.CEP; },
                      u"Cep do endereço da obra"_s),
                texto(u"Logradouro"_s, 1, 125, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.Endereco; },
                      u"Endereço da obra"_s),
                texto(u"Numero"_s, 1, 10, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.Numero; },
                      u"Número do endereço da obra"_s),
                texto(u"Bairro"_s, 1, 60, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.Bairro; },
                      u"Bairro do endereço da obra"_s),
                texto(u"CodigoMunicipio"_s, 1, 7, Sempre,
                      [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.CodigoMunicipio; },
                      u"Código do município da obra"_s),
                texto(u"Complemento"_s, 0, 60, SeHouver,
                      [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.Complemento; },
                      u"Complemento do endereço da obra"_s),
                texto(u"Uf"_s, 2, 2, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Endereco.UF; },
                      u"UF do endereço da obra"_s),
                // The system's fixed country of the site; nothing to read back.
                ValorDe(
                    u"CodigoPais"_s, S, 4, 4, Sempre, [](const TNFSe &, int) { return QVariant(u"1055"_s); },
                    [](TNFSe &, int, const QVariant &) {})},
               [obra](const TNFSe &n, int) {
                   // The address belongs to type 1 and needs a postal code or a street to open.
                   // Once open, all its elements but "Complemento" are required, so a partly
                   // filled address still asks for the rest.
                   return obra(n).Tipo == 1 && (preenchido(obra(n).Endereco.CEP) || preenchido(obra(n).Endereco.Endereco));
               }),
         Quando(texto(u"Art"_s, 1, 15, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.Art; }, u"Arte"_s),
                [obra](const TNFSe &n, int) { return preenchido(obra(n).Art); }),
         Quando(texto(u"InscImob"_s, 1, 60, Sempre, [](TNFSe &n) -> QString & { return n.ConstrucaoCivil.inscImobFisc; },
                      u"Inscricao imobiliária da obra"_s),
                [obra](const TNFSe &n, int) { return preenchido(obra(n).inscImobFisc); })},
        [obra](const TNFSe &n, int) { return obra(n).Tipo == 1 || obra(n).Tipo == 2; });
}

} // namespace

// Built on the first call and shared from then on. That is sound because its accessors capture
// nothing and work only on the note they are handed.
const TabelaDeCampos &ServicoPublica()
{
    static const TabelaDeCampos tabela{
        Campo<int>(u"CodigoMunicipioLocalPestacao"_s, I, 7, 7, SeHouver,
                   [](TNFSe &n) -> int & { return n.Servico.CodigoMunicipioLocalPrestacao; }),
        Campo<QString>(u"cNBS"_s, S, 1, 10, SeHouver, [](TNFSe &n) -> QString & { return n.Servico.CodigoNBS; }),
    };
    return tabela;
}

const TabelaDeCampos &ValoresPublica()
{
    // The table needs loops and conditions to build, so a lambda run on the spot fills it once and
    // the static keeps the result. Nothing in it may capture a local by reference, since the
    // locals are gone after the first call.
    static const TabelaDeCampos tabela = [] {
        // The entries are pushed in the order they are written: the CST, the base, the PIS rate,
        // the COFINS rate and the kind of retention.
        TabelaDeCampos pisCofins{Codigo<TCST>(u"CST"_s, 2, 2, Sempre, &CSTToStr, &StrToCST,
                                              [](TNFSe &n) -> TCST & { return n.Servico.Valores.tribFed.CST; })};
        // When SoCstPisCofins holds, the CST stands alone: the base here, the rates and the
        // retention below all test for its opposite.
        pisCofins.push_back(Quando(Campo<Decimal>(u"ValorBaseCalculoPisCofins"_s, D2, 1, 15, SeHouver,
                                                  [](TNFSe &n) -> Decimal & { return n.Servico.Valores.tribFed.vBCPisCofins; }),
                                   [](const TNFSe &n, int) { return !SoCstPisCofins(fed(n)); }));
        // Each rate enters the table twice, once required and once optional, because the
        // occurrence is fixed in the entry while the choice depends on the note's CST. The two
        // loops give four entries, PIS before COFINS.
        for (const auto &[el, m] : {std::pair{u"PercentualAliquotaPis"_s, &TtribFed::pAliqPis},
                                    std::pair{u"PercentualAliquotaCofins"_s, &TtribFed::pAliqCofins}})
            for (const int oc : std::vector<int>{Sempre, SeHouver}) {
                // Both copies of a rate have the same element name and write to the same member,
                // so reading gives the same result through either.
                CampoDoLeiaute c = ValorDe(
                    el, D2, 1, 5, oc, [m](const TNFSe &n, int) { return QVariant::fromValue(fed(n).*m); },
                    [m](TNFSe &n, int, const QVariant &v) { n.Servico.Valores.tribFed.*m = DecimalLido(v); });
                const bool sempre = oc == Sempre;
                // CST 04 and 06 always carry their rates; the others when there is a value.
                pisCofins.push_back(Quando(c, [sempre](const TNFSe &n, int) {
                    // Lets through at most one copy of each rate. For CST 04 CstComAliquotas is
                    // true, which matches the required copy and blocks the optional one; for a CST
                    // outside that rule it is false and the match is the other way round.
                    return !SoCstPisCofins(fed(n)) && CstComAliquotas(fed(n)) == sempre;
                }));
            }
        // Comes after both rates and follows the same rule as the base: left out when the CST
        // stands alone.
        pisCofins.push_back(Quando(Codigo<TtpRetPisCofins>(u"TipoRetencaoPisCofins"_s, 1, 1, SeHouver, &tpRetPisCofinsToStr,
                                                           &StrTotpRetPisCofins,
                                                           [](TNFSe &n) -> TtpRetPisCofins & {
                                                               return n.Servico.Valores.tribFed.tpRetPisCofins;
                                                           }),
                                   [](const TNFSe &n, int) { return !SoCstPisCofins(fed(n)); }));
        // Three parts go below "Valores". "PisCofins" needs a CST other than cstVazio, and
        // "tribMun" is written only when the municipal tax is marked as immune, since the kind of
        // immunity is its only content.
        return TabelaDeCampos{
            Campo<QString>(u"UnidadeServico"_s, S, 1, 5, SeHouver, [](TNFSe &n) -> QString & { return n.Servico.Valores.UnidadeServico; }),
            Grupo(u"TributosFederais"_s,
                  {Grupo(u"PisCofins"_s, pisCofins, [](const TNFSe &n, int) { return fed(n).CST != TCST::cstVazio; })},
                  [](const TNFSe &n, int) {
                      // A retention above zero or a filled CST is enough to open
                      // "TributosFederais"; the inner group has its own, narrower test.
                      const TtribFed &f = fed(n);
                      return positivo(f.vRetCP) || positivo(f.vRetIRRF) || positivo(f.vRetCSLL) || f.CST != TCST::cstVazio;
                  }),
            Grupo(u"tribMun"_s,
                  {Codigo<TtpImunidade>(u"tpImunidade"_s, 1, 1, SeHouver, &tpImunidadeToStr, &StrTotpImunidade,
                                        [](TNFSe &n) -> TtpImunidade & { return n.Servico.Valores.tribMun.tpImunidade; })},
                  [](const TNFSe &n, int) { return n.Servico.Valores.tribMun.tribISSQN == TtribISSQN::tiImunidade; }),
        };
    }();
    return tabela;
}

// Returns a new table on each call, unlike the two above: the instalments hold the address of this
// provider, and a shared static would keep that of the first one. The order of the list is the
// order of the groups in the message.
TabelaDeCampos GruposFinaisPublica(const TVIVoNFSeXProvider &provedor)
{
    return {destinatario(), imovel(), parcelas(provedor), construcaoCivil()};
}

} // namespace vx::nfse
