/*
 * Builds the row tables that map a note to the XML of the national layout and back. Each row joins
 * an element name, a type, a width range and an occurrence with a getter, a setter and, where
 * needed, a condition, so writing and reading share one description. Small builders near the top
 * make the rows, the blocks for persons and addresses combine them, and TabelaDaDPS and
 * TabelaDaNFSe assemble the tables in document order. The rows keep no state of their own:
 * accessors reach into the note handed in on each call, and choices of the context, such as the
 * layout version, are fixed when a table is built.
 */
#include "fiscal/nfse/layouts/nacional/CamposDPS.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

#include <tuple>
#include <utility>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;

namespace {

// These short names keep the long tables readable. They select how a value is formatted and
// parsed: text, decimal with two places, integer and date.
constexpr auto S = TVIVoTipoCampo::tcStr;
constexpr auto D2 = TVIVoTipoCampo::tcDe2;
constexpr auto I = TVIVoTipoCampo::tcInt;
constexpr auto DT = TVIVoTipoCampo::tcDat;
// The two values used for a row's occurrence. SeHouver lets an element without a value stay out,
// while Sempre asks for it even then. A row's condition is a separate matter: it decides whether
// the row applies at all, so many rows below combine Sempre with a condition to say "required once
// this branch is chosen".
constexpr int Sempre = 1, SeHouver = 0;

// The rows read a const note through the same accessor that stores into it.
TNFSe &mut(const TNFSe &n) { return const_cast<TNFSe &>(n); }

// Text row over one field. The accessor returns a reference, which is what lets a single lambda
// serve both directions: the getter copies from it and the setter assigns through it. The text is
// stored exactly as read, without trimming, unlike in TextoDe further down.
template <typename A>
CampoDoLeiaute Txt(const QString &el, int min, int max, int oc, A acesso)
{
    return ValorDe(
        el, S, min, max, oc, [acesso](const TNFSe &n, int i) { return QVariant(acesso(mut(n), i)); },
        [acesso](TNFSe &n, int i, const QVariant &v) { acesso(n, i) = v.toString(); });
}

// Decimal row over one field. The value travels inside the QVariant as the Decimal type itself,
// hence fromValue, and comes back through DecimalLido, so it takes no detour through a
// floating-point number here.
template <typename A>
CampoDoLeiaute Dec(const QString &el, int min, int max, int oc, A acesso)
{
    return ValorDe(
        el, D2, min, max, oc, [acesso](const TNFSe &n, int i) { return QVariant::fromValue(acesso(mut(n), i)); },
        [acesso](TNFSe &n, int i, const QVariant &v) { acesso(n, i) = DecimalLido(v); });
}

// Date row of fixed width ten. It writes the field as it stands, but reading keeps only the
// calendar day.
template <typename A>
CampoDoLeiaute Data(const QString &el, int oc, A acesso)
{
    return ValorDe(
        el, DT, 10, 10, oc, [acesso](const TNFSe &n, int i) { return QVariant(acesso(mut(n), i)); },
        [acesso](TNFSe &n, int i, const QVariant &v) {
            // The time of day is dropped and the day is stored at midnight. A missing or
            // unreadable date, or one of the year 1900 or earlier, becomes a null QDateTime:
            // 1899-12-30 is stored as null, while 2024-05-10 is stored as 2024-05-10 00:00.
            const QDate d = v.toDateTime().date();
            acesso(n, i) = d.isValid() && d.year() > 1900 ? QDateTime(d, QTime(0, 0)) : QDateTime();
        });
}

// Integer row over one field. Text that is not a number is stored as zero, because QVariant::toInt
// gives zero on failure and the success flag is not asked for here.
template <typename A>
CampoDoLeiaute Int(const QString &el, int min, int max, int oc, A acesso)
{
    return ValorDe(
        el, I, min, max, oc, [acesso](const TNFSe &n, int i) { return QVariant(acesso(mut(n), i)); },
        [acesso](TNFSe &n, int i, const QVariant &v) { acesso(n, i) = v.toInt(); });
}

// An enumeration by the conversions of the national code tables; a code
// outside the table leaves the field as it was.
template <typename E, typename A>
CampoDoLeiaute Cod(const QString &el, int oc, QString (*para)(E), E (*de)(bool &, QStringView), A acesso)
{
    // The enumeration is written as its table code and read back through the reverse conversion,
    // which reports success in its first argument. The code is trimmed before the lookup, so
    // surrounding blanks do not turn a known code into an unknown one.
    return ValorDe(
        el, S, 1, 2, oc, [acesso, para](const TNFSe &n, int i) { return QVariant(para(acesso(mut(n), i))); },
        [acesso, de](TNFSe &n, int i, const QVariant &v) {
            bool ok = false;
            const E e = de(ok, v.toString().trimmed());
            // Assigning only on success matters because the conversion returns some value of the
            // enumeration even when it fails, and that value must not replace what the note
            // already holds.
            if (ok)
                acesso(n, i) = e;
        });
}

// Gives a row its condition and returns it, so it can wrap a builder in the middle of a table. The
// row is taken by value: the one passed in stays as it was, which the PIS/COFINS loop below relies
// on when it derives two rows from one. A condition set this way replaces the one the row's quando
// held before.
template <typename A>
CampoDoLeiaute Quando(CampoDoLeiaute c, A condicao)
{
    // The condition is handed a mutable note so that it can share accessors with the setters.
    // Conditions must only look at the note, since they also run while a const note is being
    // written.
    c.quando = [condicao](const TNFSe &n, int i) { return condicao(mut(n), i); };
    return c;
}

// Strictly greater than zero: a zero and a negative amount both count as no value. Every choice
// below between a rate, an amount and another form rests on this test.
bool temValor(const Decimal &d) { return d > Decimal(); }

using Pessoa = PessoaDoLeiaute;
using AcessoPessoa = std::function<Pessoa(TNFSe &, int)>;

QString digitos(const QString &t) { return vx::TextFold::digitsOnly(t); }

// The address block of a person. The city code decides the form: with one the national group is
// written, without one the foreign group. For the provider the national group also needs the CEP,
// so a provider with a city code but no CEP gets neither group, only the street rows.
TabelaDeCampos Endereco(const AcessoPessoa &p, bool doPrestador)
{
    // The Pessoa returned by the accessor is a temporary, but it holds pointers into the note, so
    // the reference taken from it stays valid after the temporary is gone. The same holds for the
    // identification and contact accessors in BlocoDaPessoa.
    auto end = [p](TNFSe &n, int i) -> TEndereco & { return *p(n, i).end; };
    TabelaDeCampos nac{
        Txt(u"cMun"_s, 7, 7, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).CodigoMunicipio; }),
        Txt(u"CEP"_s, 8, 8, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).CEP; }),
    };
    // The foreign form reuses the fields of the national address: the postal code abroad lives in
    // CEP and the state, province or region in UF. The country is kept in the note as a Bacen
    // number and only exchanged for the two-letter ISO code at the XML boundary, in both
    // directions.
    TabelaDeCampos ext{
        ValorDe(
            u"cPais"_s, S, 2, 2, Sempre,
            [end](const TNFSe &n, int i) { return QVariant(CodPaisBacenToSiglaISO2(end(mut(n), i).CodigoPais)); },
            [end](TNFSe &n, int i, const QVariant &v) { end(n, i).CodigoPais = SiglaISO2ToCodPaisBacen(v.toString()); }),
        Txt(u"cEndPost"_s, 1, 11, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).CEP; }),
        Txt(u"xCidade"_s, 1, 60, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).xMunicipio; }),
        Txt(u"xEstProvReg"_s, 1, 60, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).UF; }),
    };
    // Both groups test the same city code with opposite results, so at most one of them is
    // written.
    CampoDoLeiaute gNac = Grupo(u"endNac"_s, nac, [end, doPrestador](const TNFSe &n, int i) {
        const TEndereco &e = end(mut(n), i);
        return !e.CodigoMunicipio.isEmpty() && (!doPrestador || !e.CEP.isEmpty());
    });
    CampoDoLeiaute gExt = Grupo(u"endExt"_s, ext, [end](const TNFSe &n, int i) {
        return end(mut(n), i).CodigoMunicipio.isEmpty();
    });
    return {
        gNac,
        gExt,
        Txt(u"xLgr"_s, 1, 255, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).Endereco; }),
        Txt(u"nro"_s, 1, 60, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).Numero; }),
        Txt(u"xCpl"_s, 1, 156, SeHouver, [end](TNFSe &n, int i) -> QString & { return end(n, i).Complemento; }),
        Txt(u"xBairro"_s, 1, 60, Sempre, [end](TNFSe &n, int i) -> QString & { return end(n, i).Bairro; }),
    };
}

// The short address of a work or an event: the CEP, or the address abroad
// when `exterior` says so, then street, number, complement and district.
TabelaDeCampos EnderecoSimples(TEndereco &(*end)(TNFSe &), bool (*exterior)(const TEndereco &))
{
    // The CEP row and the foreign group depend on the same predicate, once negated, so exactly one
    // of them applies. Both keep the postal code in the CEP field. The item index is ignored
    // because these addresses occur once in a note, and the plain function pointers mean only
    // lambdas without captures can be passed in.
    return {
        Quando(Txt(u"CEP"_s, 8, 8, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).CEP; }),
               [end, exterior](TNFSe &n, int) { return !exterior(end(n)); }),
        Grupo(u"endExt"_s,
              {Txt(u"cEndPost"_s, 1, 11, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).CEP; }),
               Txt(u"xCidade"_s, 1, 60, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).xMunicipio; }),
               Txt(u"xEstProvReg"_s, 1, 60, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).UF; })},
              [end, exterior](const TNFSe &n, int) { return exterior(end(mut(n))); }),
        Txt(u"xLgr"_s, 1, 255, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).Endereco; }),
        Txt(u"nro"_s, 1, 60, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).Numero; }),
        Txt(u"xCpl"_s, 1, 156, SeHouver, [end](TNFSe &n, int) -> QString & { return end(n).Complemento; }),
        Txt(u"xBairro"_s, 1, 60, Sempre, [end](TNFSe &n, int) -> QString & { return end(n).Bairro; }),
    };
}

// The person block the provider, taker, intermediary and a deduction's
// supplier share: identification choice, registrations, name, address and
// contact.
TabelaDeCampos BlocoDaPessoa(const AcessoPessoa &p, bool doPrestador)
{
    // The first four rows are a choice of which exactly one applies: more than eleven digits gives
    // CNPJ, one to eleven gives CPF, no digits but a NIF gives NIF, and neither gives cNaoNIF with
    // the reason. Changing one condition means checking the other three, or a person could be
    // written with two identifications or none.
    auto id = [p](TNFSe &n, int i) -> TIdentificacao & { return *p(n, i).id; };
    // Only the digits count, so a tax id kept with dots, slash or dash is measured and written the
    // same as a bare one.
    auto doc = [id](const TNFSe &n, int i) { return digitos(id(mut(n), i).CpfCnpj); };
    // CNPJ and CPF store into the same field. Which of the two it was is not recorded; the length
    // of the digits tells it again at the next writing.
    auto gravarDoc = [id](TNFSe &n, int i, const QVariant &v) { id(n, i).CpfCnpj = v.toString().trimmed(); };
    // Left-padding restores zeros lost when a tax id was kept as a number. Thirteen digits,
    // 1234567000195, have more than eleven and go out as 01234567000195; nine digits, 123456789,
    // fall under the CPF row and go out as 00123456789.
    CampoDoLeiaute cnpj = ValorDe(
        u"CNPJ"_s, S, 14, 14, Sempre, [doc](const TNFSe &n, int i) { return QVariant(doc(n, i).rightJustified(14, u'0')); },
        gravarDoc);
    cnpj.quando = [doc](const TNFSe &n, int i) { return doc(n, i).size() > 11; };
    CampoDoLeiaute cpf = ValorDe(
        u"CPF"_s, S, 11, 11, Sempre, [doc](const TNFSe &n, int i) { return QVariant(doc(n, i).rightJustified(11, u'0')); },
        gravarDoc);
    // An empty tax id must be refused here: padding would otherwise turn it into eleven zeros, and
    // the NIF rows would apply beside it.
    cpf.quando = [doc](const TNFSe &n, int i) {
        const QString d = doc(n, i);
        return !d.isEmpty() && d.size() <= 11;
    };
    CampoDoLeiaute nif = Quando(Txt(u"NIF"_s, 1, 40, Sempre, [id](TNFSe &n, int i) -> QString & { return id(n, i).Nif; }),
                                [id](TNFSe &n, int i) {
                                    return digitos(id(n, i).CpfCnpj).isEmpty() && !id(n, i).Nif.isEmpty();
                                });
    CampoDoLeiaute naoNif =
        Quando(Cod(u"cNaoNIF"_s, Sempre, &NaoNIFToStr, &StrToNaoNIF,
                   [id](TNFSe &n, int i) -> TNaoNIF & { return id(n, i).cNaoNIF; }),
               [id](TNFSe &n, int i) { return digitos(id(n, i).CpfCnpj).isEmpty() && id(n, i).Nif.isEmpty(); });

    auto end = [p](TNFSe &n, int i) -> TEndereco & { return *p(n, i).end; };
    auto contato = [p](TNFSe &n, int i) -> TContato & { return *p(n, i).contato; };
    // When the address is written depends on whose it is. The provider's goes out only if someone
    // else issues the DPS and a street is known. For the other persons a city code or a country
    // code is enough, which lets an address abroad through without a city.
    CampoDoLeiaute endereco = Grupo(u"end"_s, Endereco(p, doPrestador), [end, doPrestador](const TNFSe &n, int i) {
        const TEndereco &e = end(mut(n), i);
        if (doPrestador)
            return n.tpEmit != TtpEmit::tePrestador && !e.Endereco.isEmpty();
        return !e.CodigoMunicipio.isEmpty() || e.CodigoPais != 0;
    });
    return {
        cnpj,
        cpf,
        nif,
        naoNif,
        Txt(u"CAEPF"_s, 1, 14, SeHouver, [id](TNFSe &n, int i) -> QString & { return id(n, i).CAEPF; }),
        Txt(u"IM"_s, 1, 15, SeHouver, [id](TNFSe &n, int i) -> QString & { return id(n, i).InscricaoMunicipal; }),
        Txt(u"xNome"_s, 1, 300, doPrestador ? SeHouver : Sempre,
            [p](TNFSe &n, int i) -> QString & { return *p(n, i).nome; }),
        endereco,
        Txt(u"fone"_s, 6, 20, SeHouver, [contato](TNFSe &n, int i) -> QString & { return contato(n, i).Telefone; }),
        Txt(u"email"_s, 1, 80, SeHouver, [contato](TNFSe &n, int i) -> QString & { return contato(n, i).Email; }),
    };
}

// Turns a pointer to a member of TValores into an accessor of the shape the row builders expect,
// so plain amounts can be named directly in the tables. The item index plays no part, as the note
// has one set of values.
template <typename M>
auto val(M TValores::*campo)
{
    return [campo](TNFSe &n, int) -> M & { return n.Servico.Valores.*campo; };
}

} // namespace

// This and the next three functions give one view of a person, whichever record of the note holds
// it, which lets BlocoDaPessoa serve all four. The result owns nothing: its pointers lead into the
// note and are good only while the note lives.
PessoaDoLeiaute PrestadorDoLeiaute(TNFSe &n, int)
{
    return {&n.Prestador.IdentificacaoPrestador, &n.Prestador.RazaoSocial, &n.Prestador.Endereco, &n.Prestador.Contato};
}

PessoaDoLeiaute TomadorDoLeiaute(TNFSe &n, int)
{
    return {&n.Tomador.IdentificacaoTomador, &n.Tomador.RazaoSocial, &n.Tomador.Endereco, &n.Tomador.Contato};
}

PessoaDoLeiaute IntermediarioDoLeiaute(TNFSe &n, int)
{
    return {&n.Intermediario.Identificacao, &n.Intermediario.RazaoSocial, &n.Intermediario.Endereco,
            &n.Intermediario.Contato};
}

// The only one of the four that uses the index: it names the deduction document whose supplier is
// meant, so that document must already exist. When reading, the list row in TabelaDaDPS adds the
// item before its children are stored.
PessoaDoLeiaute FornecedorDoLeiaute(TNFSe &n, int item)
{
    TInfoPessoa &f = n.Servico.Valores.DocDeducao.Items(item).fornec;
    return {&f.Identificacao, &f.RazaoSocial, &f.Endereco, &f.Contato};
}

// Writes a moment in the fixed form of the layout. An offset such as -03:00 is appended as text
// and converts nothing: 14:30:00 on 2024-05-10 becomes 2024-05-10T14:30:00-03:00, the 25
// characters the rows that use it ask for.
QString DataHoraNacional(const QDateTime &momento, const QString &offset)
{
    // An invalid moment gives an empty text, without the offset, so the row is seen as having no
    // value instead of holding a lone -03:00.
    if (!momento.isValid())
        return {};
    // The wall clock as the note holds it, as every fiscal document here
    // writes a moment: the reader takes the time written and drops the offset.
    return momento.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + offset;
}

// Builds the rows of a DPS for one context. The order of rows here is the order of the elements in
// the XML, so a row cannot be moved for readability. Settings such as the layout version are read
// while the table is built; a context that changes afterwards needs a new table.
TabelaDeCampos TabelaDaDPS(const TContextoDPS &ctx)
{
    // The lambdas keep this plain pointer, so the provider must outlive the table. It may be null;
    // the rows that use it test for that. The offset function, in contrast, is copied into the
    // lambdas that call it.
    const TVIVoNFSeXProvider *provedor = ctx.Provedor;
    auto offset = ctx.Offset;

    // Only an explicit snSim is written as 1, and anything else as 2. Reading mirrors this:
    // whatever is not exactly 1 after trimming is taken as not production, so a damaged value
    // never marks a note as a production one.
    CampoDoLeiaute tpAmb = ValorDe(
        u"tpAmb"_s, S, 1, 1, Sempre,
        [](const TNFSe &n, int) { return QVariant(n.Producao == TnfseSimNao::snSim ? u"1"_s : u"2"_s); },
        [](TNFSe &n, int, const QVariant &v) {
            n.Producao = v.toString().trimmed() == u"1"_s ? TnfseSimNao::snSim : TnfseSimNao::snNao;
        });
    // Handled as text of 25 characters instead of as a date type because the offset has to be part
    // of the value. The context may supply an offset for the note and its moment; without such a
    // function -03:00 is used.
    CampoDoLeiaute dhEmi = ValorDe(
        u"dhEmi"_s, S, 25, 25, Sempre,
        [offset](const TNFSe &n, int) {
            return QVariant(DataHoraNacional(n.DataEmissao, offset ? offset(n, n.DataEmissao) : u"-03:00"_s));
        },
        [](TNFSe &n, int, const QVariant &v) {
            const QString t = v.toString().trimmed();
            n.DataEmissao = t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t);
        });
    dhEmi.descricao = u"Data de emissão"_s;
    // The note keeps the series as text, the layout wants a number. A series with letters, such as
    // A1, cannot be converted and goes out as 0. Reading passes through a number too, so 00001
    // comes back as 1.
    CampoDoLeiaute serie = ValorDe(
        u"serie"_s, I, 1, 5, Sempre,
        [](const TNFSe &n, int) {
            bool ok = false;
            const qint64 s = n.IdentificacaoRps.Serie.trimmed().toLongLong(&ok);
            return QVariant(ok ? s : 0);
        },
        [](TNFSe &n, int, const QVariant &v) { n.IdentificacaoRps.Serie = QString::number(v.toLongLong()); });
    CampoDoLeiaute motivoTI = ValorDe(
        u"cMotivoEmisTI"_s, S, 1, 1, SeHouver, [](const TNFSe &n, int) { return QVariant(cMotivoEmisTIToStr(n.cMotivoEmisTI)); },
        [](TNFSe &n, int, const QVariant &v) {
            // This conversion reports an unknown code by throwing, unlike those Cod works with, so
            // the row is written out by hand. Without the catch one unknown code would end the
            // reading of the whole note.
            try {
                n.cMotivoEmisTI = StrTocMotivoEmisTI(v.toString().trimmed());
            } catch (const std::exception &) {
                // A code the table does not know keeps the note's.
            }
        });
    // A code set on the note wins. Otherwise the issuing city is that of whoever issues the DPS:
    // taker, intermediary or, for every other value, the provider. Reading stores only the note's
    // own code and leaves the three addresses alone. TabelaDaNFSe repeats this choice to find the
    // city's name, so the two must stay in step.
    CampoDoLeiaute cLocEmi = ValorDe(
        u"cLocEmi"_s, S, 7, 7, Sempre,
        [](const TNFSe &n, int) {
            if (!n.cLocEmi.isEmpty())
                return QVariant(n.cLocEmi);
            switch (n.tpEmit) {
            case TtpEmit::teTomador:
                return QVariant(n.Tomador.Endereco.CodigoMunicipio);
            case TtpEmit::teIntermediario:
                return QVariant(n.Intermediario.Endereco.CodigoMunicipio);
            default:
                return QVariant(n.Prestador.Endereco.CodigoMunicipio);
            }
        },
        [](TNFSe &n, int, const QVariant &v) { n.cLocEmi = v.toString().trimmed(); });

    // The key of the replaced note is what makes this a substitution: a reason without a key
    // writes nothing.
    CampoDoLeiaute subst = Grupo(
        u"subst"_s,
        {
            Txt(u"chSubstda"_s, 1, 50, Sempre, [](TNFSe &n, int) -> QString & { return n.subst.chSubstda; }),
            Cod(u"cMotivo"_s, Sempre, &cMotivoToStr, &StrTocMotivo, [](TNFSe &n, int) -> TcMotivo & { return n.subst.cMotivo; }),
            Txt(u"xMotivo"_s, 15, 255, SeHouver, [](TNFSe &n, int) -> QString & { return n.subst.xMotivo; }),
        },
        [](const TNFSe &n, int) { return !n.subst.chSubstda.isEmpty(); });

    TabelaDeCampos prest = BlocoDaPessoa(&PrestadorDoLeiaute, true);
    // The codes of the special regime belong to the provider, which converts both ways. Without a
    // provider the numeric value of the enumeration is written, and reading changes nothing, since
    // there is no table to interpret the code with.
    CampoDoLeiaute regEsp = ValorDe(
        u"regEspTrib"_s, S, 1, 1, Sempre,
        [provedor](const TNFSe &n, int) {
            return QVariant(provedor ? provedor->RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao)
                                     : QString::number(static_cast<int>(n.RegimeEspecialTributacao)));
        },
        [provedor](TNFSe &n, int, const QVariant &v) {
            if (!provedor)
                return;
            bool ok = false;
            const auto r = provedor->StrToRegimeEspecialTributacao(ok, v.toString().trimmed());
            if (ok)
                n.RegimeEspecialTributacao = r;
        });
    regEsp.descricao = u"Regime Especial de Tributação do ISSQN"_s;
    CampoDoLeiaute opSimp =
        Cod(u"opSimpNac"_s, Sempre, &OptanteSNToStr, &StrToOptanteSN, [](TNFSe &n, int) -> TOptanteSN & { return n.OptanteSN; });
    opSimp.descricao = u"Indicador do Optante pelo Simples Nacional"_s;
    // The tax regime exists only for the provider, so it is appended here instead of being part of
    // the shared person block; that also puts it last inside prest. Its regApTribSN child applies
    // only to osnOptanteMEEPP, and for every other option the element is left out.
    prest.push_back(Grupo(
        u"regTrib"_s,
        {opSimp,
         Quando(Cod(u"regApTribSN"_s, Sempre, &RegimeApuracaoSNToStr, &StrToRegimeApuracaoSN,
                    [](TNFSe &n, int) -> TRegimeApuracaoSN & { return n.RegimeApuracaoSN; }),
                [](TNFSe &n, int) { return n.OptanteSN == TOptanteSN::osnOptanteMEEPP; }),
         regEsp}));


    // Where the service was rendered: a city, or a country abroad.
    CampoDoLeiaute locPrest = Grupo(
        u"locPrest"_s,
        {Quando(Txt(u"cLocPrestacao"_s, 7, 7, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoMunicipio; }),
                [](TNFSe &n, int) { return !n.Servico.CodigoMunicipio.isEmpty(); }),
         Quando(ValorDe(
                    u"cPaisPrestacao"_s, S, 2, 2, Sempre,
                    [](const TNFSe &n, int) { return QVariant(CodPaisBacenToSiglaISO2(n.Servico.CodigoPais)); },
                    [](TNFSe &n, int, const QVariant &v) { n.Servico.CodigoPais = SiglaISO2ToCodPaisBacen(v.toString()); }),
                [](TNFSe &n, int) { return n.Servico.CodigoMunicipio.isEmpty(); })});
    // Copied out of the context so that the lambdas own their texts and the table does not depend
    // on the context staying alive.
    const QString quebraOpcoes = ctx.QuebraOpcoes, quebraProvedor = ctx.QuebraProvedor;
    CampoDoLeiaute xDescServ = ValorDe(
        u"xDescServ"_s, S, 1, 2000, Sempre,
        [quebraOpcoes, quebraProvedor](const TNFSe &n, int) {
            // Exchanges the line break of the settings for the provider's. With ; in the settings
            // and | for the provider, A;B is written as A|B, and reading turns it back into A;B.
            // The change is made on a copy, so writing leaves the note's description as it was.
            QString t = n.Servico.Discriminacao;
            // The search text must not be empty: QString::replace would then insert the
            // replacement around every character.
            if (!quebraOpcoes.isEmpty())
                t.replace(quebraOpcoes, quebraProvedor);
            return QVariant(t);
        },
        [quebraOpcoes, quebraProvedor](TNFSe &n, int, const QVariant &v) {
            QString t = v.toString();
            // Reading searches for the provider's break, so that one must be tested as well. If it
            // is empty, the breaks were removed on writing and cannot be restored; the text is
            // kept as read.
            if (!quebraOpcoes.isEmpty() && !quebraProvedor.isEmpty())
                t.replace(quebraProvedor, quebraOpcoes);
            n.Servico.Discriminacao = t;
        });
    CampoDoLeiaute cServ = Grupo(
        u"cServ"_s,
        {Txt(u"cTribNac"_s, 6, 6, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.ItemListaServico; }),
         Txt(u"cTribMun"_s, 3, 3, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoTributacaoMunicipio; }),
         xDescServ,
         Txt(u"cNBS"_s, 9, 9, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoNBS; }),
         Txt(u"cIntContrib"_s, 1, 20, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoInterContr; })});
    // All three texts are optional, so the group tests them itself; otherwise a note without any
    // would still ask for the group.
    CampoDoLeiaute infoCompl = Grupo(
        u"infoCompl"_s,
        {Txt(u"idDocTec"_s, 1, 40, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.idDocTec; }),
         Txt(u"docRef"_s, 1, 255, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.docRef; }),
         Txt(u"xInfComp"_s, 1, 2000, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.xInfComp; })},
        [](const TNFSe &n, int) {
            const TinfoCompl &c = n.Servico.infoCompl;
            return !c.idDocTec.isEmpty() || !c.docRef.isEmpty() || !c.xInfComp.isEmpty();
        });

    // Foreign trade, when the note names the currency.
    CampoDoLeiaute comExt = Grupo(
        u"comExt"_s,
        {Cod(u"mdPrestacao"_s, Sempre, &mdPrestacaoToStr, &StrTomdPrestacao,
             [](TNFSe &n, int) -> TmdPrestacao & { return n.Servico.comExt.mdPrestacao; }),
         Cod(u"vincPrest"_s, Sempre, &vincPrestToStr, &StrTovincPrest,
             [](TNFSe &n, int) -> TvincPrest & { return n.Servico.comExt.vincPrest; }),
         Int(u"tpMoeda"_s, 3, 3, Sempre, [](TNFSe &n, int) -> int & { return n.Servico.comExt.tpMoeda; }),
         Dec(u"vServMoeda"_s, 1, 15, Sempre, [](TNFSe &n, int) -> Decimal & { return n.Servico.comExt.vServMoeda; }),
         Cod(u"mecAFComexP"_s, Sempre, &mecAFComexPToStr, &StrTomecAFComexP,
             [](TNFSe &n, int) -> TmecAFComexP & { return n.Servico.comExt.mecAFComexP; }),
         Cod(u"mecAFComexT"_s, Sempre, &mecAFComexTToStr, &StrTomecAFComexT,
             [](TNFSe &n, int) -> TmecAFComexT & { return n.Servico.comExt.mecAFComexT; }),
         Cod(u"movTempBens"_s, Sempre, &MovTempBensToStr, &StrToMovTempBens,
             [](TNFSe &n, int) -> TMovTempBens & { return n.Servico.comExt.movTempBens; }),
         Txt(u"nDI"_s, 1, 12, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.comExt.nDI; }),
         Txt(u"nRE"_s, 1, 12, SeHouver, [](TNFSe &n, int) -> QString & { return n.Servico.comExt.nRE; }),
         Int(u"mdic"_s, 1, 1, Sempre, [](TNFSe &n, int) -> int & { return n.Servico.comExt.mdic; })},
        [](const TNFSe &n, int) { return n.Servico.comExt.tpMoeda >= 1; });
    // Rental of public ways (layout 1.00 only: 1.01 dropped the group).
    CampoDoLeiaute lsadppu = Grupo(
        u"lsadppu"_s,
        {Cod(u"categ"_s, Sempre, &categToStr, &StrTocateg, [](TNFSe &n, int) -> Tcateg & { return n.Servico.Locacao.categ; }),
         Cod(u"objeto"_s, Sempre, &objetoToStr, &StrToobjeto, [](TNFSe &n, int) -> Tobjeto & { return n.Servico.Locacao.objeto; }),
         Txt(u"extensao"_s, 1, 5, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.Locacao.extensao; }),
         Int(u"nPostes"_s, 1, 6, Sempre, [](TNFSe &n, int) -> int & { return n.Servico.Locacao.nPostes; })},
        [](const TNFSe &n, int) { return !n.Servico.Locacao.extensao.isEmpty(); });
    // The work: its property registration, else its code, else its address.
    // Layout 1.01 takes the registration beside the code or the address.
    const bool leiaute100 = ctx.Leiaute100;
    // Accessors and predicates without captures, because EnderecoSimples takes plain function
    // pointers. The test with captures of its own, or the version flag, belongs in the conditions
    // around it instead.
    auto obraEnd = [](TNFSe &n) -> TEndereco & { return n.ConstrucaoCivil.Endereco; };
    // Country codes 0 and 1058 lead to the CEP row; any other code leads to the foreign address
    // group.
    auto obraExterior = [](const TEndereco &e) { return e.CodigoPais != 0 && e.CodigoPais != 1058; };
    auto temEnderecoDaObra = [](const TNFSe &n) {
        return !n.ConstrucaoCivil.Endereco.CEP.isEmpty() || !n.ConstrucaoCivil.Endereco.Endereco.isEmpty();
    };
    // Example with both a registration and a code on the note: layout 1.00 writes only
    // inscImobFisc, while 1.01 writes inscImobFisc and cObra. The address is the last resort in
    // both: it needs an empty code and, in 1.00, an empty registration too.
    CampoDoLeiaute obra = Grupo(
        u"obra"_s,
        {Quando(Txt(u"inscImobFisc"_s, 1, 30, Sempre, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.inscImobFisc; }),
                [](TNFSe &n, int) { return !n.ConstrucaoCivil.inscImobFisc.isEmpty(); }),
         Quando(Txt(u"cObra"_s, 1, 30, Sempre, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
                [leiaute100](TNFSe &n, int) {
                    return !n.ConstrucaoCivil.CodigoObra.isEmpty() && (!leiaute100 || n.ConstrucaoCivil.inscImobFisc.isEmpty());
                }),
         Grupo(u"end"_s, EnderecoSimples(obraEnd, obraExterior),
               [leiaute100, temEnderecoDaObra](const TNFSe &n, int) {
                   const TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
                   return o.CodigoObra.isEmpty() && (!leiaute100 || o.inscImobFisc.isEmpty()) && temEnderecoDaObra(n);
               })},
        [leiaute100, temEnderecoDaObra](const TNFSe &n, int) {
            // The group opens on different grounds in each layout. In 1.00 a registration is
            // enough. In 1.01 it merely accompanies a code or an address, so a registration alone
            // does not bring the group in.
            const TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
            if (leiaute100)
                return !o.inscImobFisc.isEmpty() || !o.CodigoObra.isEmpty() || temEnderecoDaObra(n);
            return !o.CodigoObra.isEmpty() || temEnderecoDaObra(n);
        });
    // The event: its name and days, then its id or its address (1.00 names
    // them "desc" and "id").
    auto eventoEnd = [](TNFSe &n) -> TEndereco & { return n.Servico.Evento.Endereco; };
    // For an event, a filled UF is what marks the address as abroad, since the foreign form writes
    // that field as the region. An event with a CEP in the CEP row therefore needs UF to be empty;
    // the country code is not consulted.
    auto eventoExterior = [](const TEndereco &e) { return !e.UF.isEmpty(); };
    // The event is present when it has a name. Of the id and the address exactly one is called
    // for: without an id the address group applies, even if its fields are still empty, so the
    // missing fields can come to light instead of the event going out with neither.
    CampoDoLeiaute atvEvento = Grupo(
        u"atvEvento"_s,
        {Txt(leiaute100 ? u"desc"_s : u"xNome"_s, 1, 255, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.Evento.xNome; }),
         Data(u"dtIni"_s, Sempre, [](TNFSe &n, int) -> QDateTime & { return n.Servico.Evento.dtIni; }),
         Data(u"dtFim"_s, Sempre, [](TNFSe &n, int) -> QDateTime & { return n.Servico.Evento.dtFim; }),
         Quando(Txt(leiaute100 ? u"id"_s : u"idAtvEvt"_s, 1, 30, Sempre,
                    [](TNFSe &n, int) -> QString & { return n.Servico.Evento.idAtvEvt; }),
                [](TNFSe &n, int) { return !n.Servico.Evento.idAtvEvt.isEmpty(); }),
         Grupo(u"end"_s, EnderecoSimples(eventoEnd, eventoExterior),
               [](const TNFSe &n, int) { return n.Servico.Evento.idAtvEvt.isEmpty(); })},
        [](const TNFSe &n, int) { return !n.Servico.Evento.xNome.isEmpty(); });
    // Toll roads (layout 1.00 only).
    CampoDoLeiaute explRod = Grupo(
        u"explRod"_s,
        {Cod(u"categVeic"_s, Sempre, &categVeicToStr, &StrTocategVeic,
             [](TNFSe &n, int) -> TcategVeic & { return n.Servico.ExplRod.categVeic; }),
         Int(u"nEixos"_s, 1, 2, Sempre, [](TNFSe &n, int) -> int & { return n.Servico.ExplRod.nEixos; }),
         Cod(u"rodagem"_s, Sempre, &rodagemToStr, &StrTorodagem, [](TNFSe &n, int) -> Trodagem & { return n.Servico.ExplRod.rodagem; }),
         Txt(u"sentido"_s, 1, 3, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.sentido; }),
         Txt(u"placa"_s, 7, 7, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.placa; }),
         Txt(u"codAcessoPed"_s, 10, 10, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.codAcessoPed; }),
         Txt(u"codContrato"_s, 4, 4, Sempre, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.codContrato; })},
        [](const TNFSe &n, int) { return n.Servico.ExplRod.nEixos >= 1; });
    // The two groups known only to layout 1.00 have fixed places: lsadppu between comExt and obra,
    // explRod between atvEvento and infoCompl. That is why the list is built step by step and not
    // in one initialiser.
    TabelaDeCampos servico{locPrest, cServ, comExt};
    if (leiaute100)
        servico.push_back(lsadppu);
    servico.push_back(obra);
    servico.push_back(atvEvento);
    if (leiaute100)
        servico.push_back(explRod);
    servico.push_back(infoCompl);

    // The deduction: a percentage, else a value, else the documents.
    auto doc = [](TNFSe &n, int i) -> TDocDeducaoCollectionItem & { return n.Servico.Valores.DocDeducao.Items(i); };
    // The rows of one deduction document; the index passed to every accessor is its position in
    // the list. The first four rows choose one reference in the order chNFSe, chNFe, nDocFisc,
    // nDoc. If a document holds both an NFS-e key and an NF-e key, only the NFS-e key is written.
    TabelaDeCampos docDedRed{
        Quando(Txt(u"chNFSe"_s, 50, 50, Sempre, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).chNFSe; }),
               [doc](TNFSe &n, int i) { return !doc(n, i).chNFSe.isEmpty(); }),
        Quando(Txt(u"chNFe"_s, 44, 44, Sempre, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).chNFe; }),
               [doc](TNFSe &n, int i) { return doc(n, i).chNFSe.isEmpty() && !doc(n, i).chNFe.isEmpty(); }),
        Quando(Txt(u"nDocFisc"_s, 1, 255, Sempre, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).nDocFisc; }),
               [doc](TNFSe &n, int i) {
                   const auto &d = doc(n, i);
                   return d.chNFSe.isEmpty() && d.chNFe.isEmpty() && !d.nDocFisc.isEmpty();
               }),
        Quando(Txt(u"nDoc"_s, 1, 255, SeHouver, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).nDoc; }),
               [doc](TNFSe &n, int i) {
                   // The last choice applies when the other three are empty and does not test its
                   // own field. It is optional, so a document without any reference writes none.
                   const auto &d = doc(n, i);
                   return d.chNFSe.isEmpty() && d.chNFe.isEmpty() && d.nDocFisc.isEmpty();
               }),
        Cod(u"tpDedRed"_s, Sempre, &tpDedRedToStr, &StrTotpDedRed, [doc](TNFSe &n, int i) -> TtpDedRed & { return doc(n, i).tpDedRed; }),
        Txt(u"xDescOutDed"_s, 1, 150, SeHouver, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).xDescOutDed; }),
        Data(u"dtEmiDoc"_s, Sempre, [doc](TNFSe &n, int i) -> QDateTime & { return doc(n, i).dtEmiDoc; }),
        Dec(u"vDedutivelRedutivel"_s, 1, 15, Sempre, [doc](TNFSe &n, int i) -> Decimal & { return doc(n, i).vDedutivelRedutivel; }),
        Dec(u"vDeducaoReducao"_s, 1, 15, Sempre, [doc](TNFSe &n, int i) -> Decimal & { return doc(n, i).vDeducaoReducao; }),
        Grupo(u"fornec"_s, BlocoDaPessoa(&FornecedorDoLeiaute, false),
              [doc](const TNFSe &n, int i) { return !doc(mut(n), i).fornec.RazaoSocial.isEmpty(); }),
    };
    // Only one form of deduction goes out. With a rate of 10 and an amount of 50 both on the note,
    // pDR is written and the amount is left out; the documents are considered only when neither is
    // above zero.
    CampoDoLeiaute vDedRed = Grupo(
        u"vDedRed"_s,
        {Quando(Dec(u"pDR"_s, 1, 5, Sempre, val(&TValores::AliquotaDeducoes)),
                [](TNFSe &n, int) { return temValor(n.Servico.Valores.AliquotaDeducoes); }),
         Quando(Dec(u"vDR"_s, 1, 15, Sempre, val(&TValores::ValorDeducoes)),
                [](TNFSe &n, int) {
                    return !temValor(n.Servico.Valores.AliquotaDeducoes) && temValor(n.Servico.Valores.ValorDeducoes);
                }),
         Quando(Grupo(u"documentos"_s,
                      {Lista(
                          u"docDedRed"_s, [](const TNFSe &n) { return n.Servico.Valores.DocDeducao.Count(); },
                          [](TNFSe &n) {
                              // Reading a docDedRed first adds an item and then returns the index
                              // of the last one, which the child rows use to store their values.
                              // Returning the count itself would point one past the new item.
                              n.Servico.Valores.DocDeducao.New();
                              return n.Servico.Valores.DocDeducao.Count() - 1;
                          },
                          docDedRed)}),
                [](TNFSe &n, int) {
                    return !temValor(n.Servico.Valores.AliquotaDeducoes) && !temValor(n.Servico.Valores.ValorDeducoes);
                })},
        [](const TNFSe &n, int) {
            // Must cover all three forms. As the documents row applies whenever rate and amount
            // are missing, this test is also what keeps an empty documentos group from being
            // written for a note without deductions.
            const TValores &v = n.Servico.Valores;
            return temValor(v.AliquotaDeducoes) || temValor(v.ValorDeducoes) || !v.DocDeducao.isEmpty();
        });

    // The rows of the municipal tax are built as separate variables because both layouts use the
    // same ones in a different order. A change to a row thus reaches both versions, while a new
    // row has to be placed in both lists below.
    auto tribMun = [](TNFSe &n, int) -> TtribMun & { return n.Servico.Valores.tribMun; };
    CampoDoLeiaute tribISSQN = Cod(u"tribISSQN"_s, Sempre, &tribISSQNToStr, &StrTotribISSQN,
                                   [tribMun](TNFSe &n, int i) -> TtribISSQN & { return tribMun(n, i).tribISSQN; });
    CampoDoLeiaute cPaisResult = Quando(ValorDe(
                    u"cPaisResult"_s, S, 2, 2, SeHouver,
                    [](const TNFSe &n, int) { return QVariant(CodPaisBacenToSiglaISO2(n.Servico.Valores.tribMun.cPaisResult)); },
                    [](TNFSe &n, int, const QVariant &v) {
                        n.Servico.Valores.tribMun.cPaisResult = SiglaISO2ToCodPaisBacen(v.toString());
                    }),
                [](TNFSe &n, int) { return n.Servico.Valores.tribMun.cPaisResult > 0; });
    // The kind of immunity goes with the immunity code only. A value left over on the note from
    // another taxation is not written.
    CampoDoLeiaute tpImunidade = Quando(Cod(u"tpImunidade"_s, SeHouver, &tpImunidadeToStr, &StrTotpImunidade,
                    [tribMun](TNFSe &n, int i) -> TtpImunidade & { return tribMun(n, i).tpImunidade; }),
                [](TNFSe &n, int) { return n.Servico.Valores.tribMun.tribISSQN == TtribISSQN::tiImunidade; });
    // The process number decides whether the suspension is written. The kind of suspension alone
    // does not open the group.
    CampoDoLeiaute exigSusp = Grupo(u"exigSusp"_s,
               {Cod(u"tpSusp"_s, Sempre, &tpSuspToStr, &StrTotpSusp,
                    [tribMun](TNFSe &n, int i) -> TtpSusp & { return tribMun(n, i).tpSusp; }),
                Txt(u"nProcesso"_s, 30, 30, Sempre, [tribMun](TNFSe &n, int i) -> QString & { return tribMun(n, i).nProcesso; })},
               [](const TNFSe &n, int) { return !n.Servico.Valores.tribMun.nProcesso.isEmpty(); });
    // The benefit number opens the group, and then exactly one reduction applies: the amount if it
    // is above zero, else the percentage. The percentage is the fallback, so it is called for even
    // when it is zero.
    CampoDoLeiaute bm = Grupo(u"BM"_s,
               {Txt(u"nBM"_s, 14, 14, Sempre, [tribMun](TNFSe &n, int i) -> QString & { return tribMun(n, i).nBM; }),
                Quando(Dec(u"vRedBCBM"_s, 1, 15, Sempre, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).vRedBCBM; }),
                       [](TNFSe &n, int) { return temValor(n.Servico.Valores.tribMun.vRedBCBM); }),
                Quando(Dec(u"pRedBCBM"_s, 1, 5, Sempre, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).pRedBCBM; }),
                       [](TNFSe &n, int) { return !temValor(n.Servico.Valores.tribMun.vRedBCBM); })},
               [](const TNFSe &n, int) { return !n.Servico.Valores.tribMun.nBM.isEmpty(); });
    CampoDoLeiaute tpRetISSQN = Cod(u"tpRetISSQN"_s, Sempre, &tpRetISSQNToStr, &StrTotpRetISSQN,
             [tribMun](TNFSe &n, int i) -> TtpRetISSQN & { return tribMun(n, i).tpRetISSQN; });
    CampoDoLeiaute pAliq = Dec(u"pAliq"_s, 1, 3, SeHouver, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).pAliq; });
    // Layout 1.00 orders the municipal tax otherwise than 1.01.
    CampoDoLeiaute grupoTribMun = Grupo(
        u"tribMun"_s, ctx.Leiaute100 ? TabelaDeCampos{tribISSQN, cPaisResult, bm, exigSusp, tpImunidade, pAliq, tpRetISSQN}
                                     : TabelaDeCampos{tribISSQN, cPaisResult, tpImunidade, exigSusp, bm, tpRetISSQN, pAliq});

    auto tribFed = [](TNFSe &n, int) -> TtribFed & { return n.Servico.Valores.tribFed; };
    // These two codes force the four PIS and COFINS rates and amounts into the XML, as the rows
    // below show. The test is shared so that the forced and the optional rows cannot disagree
    // about it.
    auto cstPleno = [](const TtribFed &f) { return f.CST == TCST::cst04 || f.CST == TCST::cst06; };
    // With CST 04 or 06 the rates and values are written even when zero.
    auto valorPis = [tribFed](const QString &el, int max, Decimal TtribFed::*campo) {
        // Occurrence is fixed when a row is built, but whether a zero must appear depends on the
        // CST of each note. So every element gets two rows alike in all but the occurrence, and
        // the conditions added by the loop pick one of them for each note.
        CampoDoLeiaute seHouver =
            Dec(el, 1, max, SeHouver, [tribFed, campo](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).*campo; });
        CampoDoLeiaute sempre = seHouver;
        sempre.ocorrencia = Sempre;
        return std::pair{seHouver, sempre};
    };
    TabelaDeCampos pisCofins{Cod(u"CST"_s, Sempre, &CSTToStr, &StrToCST, [tribFed](TNFSe &n, int i) -> TCST & { return tribFed(n, i).CST; })};
    // One filled field among base, rates and amounts is enough to call for the whole set, each
    // still left out if it is zero and optional.
    auto algumValor = [](const TtribFed &f) {
        return temValor(f.vBCPisCofins) || temValor(f.pAliqPis) || temValor(f.pAliqCofins) || temValor(f.vPis) ||
               temValor(f.vCofins);
    };
    // The base keeps its optional occurrence with every CST, unlike the four elements of the loop
    // below.
    pisCofins.push_back(Quando(Dec(u"vBCPisCofins"_s, 1, 15, SeHouver, [tribFed](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).vBCPisCofins; }),
                               [algumValor, cstPleno](TNFSe &n, int) {
                                   const TtribFed &f = n.Servico.Valores.tribFed;
                                   return algumValor(f) || cstPleno(f);
                               }));
    // Each element is added twice in the same place, so the order stays right whichever of the two
    // rows applies. The conditions exclude each other: with cst06 and a zero rate the required row
    // writes the zero; with another CST and only vPis filled, the optional rows apply and just
    // vPis has something to write.
    for (const auto &[el, max, campo] : {std::tuple{u"pAliqPis"_s, 5, &TtribFed::pAliqPis},
                                          std::tuple{u"pAliqCofins"_s, 5, &TtribFed::pAliqCofins},
                                          std::tuple{u"vPis"_s, 15, &TtribFed::vPis},
                                          std::tuple{u"vCofins"_s, 15, &TtribFed::vCofins}}) {
        auto [seHouver, sempre] = valorPis(el, max, campo);
        pisCofins.push_back(Quando(sempre, [cstPleno](TNFSe &n, int) { return cstPleno(n.Servico.Valores.tribFed); }));
        pisCofins.push_back(Quando(seHouver, [algumValor, cstPleno](TNFSe &n, int) {
            const TtribFed &f = n.Servico.Valores.tribFed;
            return !cstPleno(f) && algumValor(f);
        }));
    }
    pisCofins.push_back(Cod(u"tpRetPisCofins"_s, SeHouver, &tpRetPisCofinsToStr, &StrTotpRetPisCofins,
                            [tribFed](TNFSe &n, int i) -> TtpRetPisCofins & { return tribFed(n, i).tpRetPisCofins; }));
    // The whole group is withheld for osnOptanteMEI, even if the note carries retentions or a CST.
    // For the others a single retention above zero, or any CST but cstVazio, is enough. The inner
    // piscofins group looks at the CST alone, so retentions can go out without it.
    CampoDoLeiaute grupoTribFed = Grupo(
        u"tribFed"_s,
        {Grupo(u"piscofins"_s, pisCofins, [](const TNFSe &n, int) { return n.Servico.Valores.tribFed.CST != TCST::cstVazio; }),
         Dec(u"vRetCP"_s, 1, 15, SeHouver, [tribFed](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).vRetCP; }),
         Dec(u"vRetIRRF"_s, 1, 15, SeHouver, [tribFed](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).vRetIRRF; }),
         Dec(u"vRetCSLL"_s, 1, 15, SeHouver, [tribFed](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).vRetCSLL; })},
        [](const TNFSe &n, int) {
            const TtribFed &f = n.Servico.Valores.tribFed;
            return n.OptanteSN != TOptanteSN::osnOptanteMEI &&
                   (temValor(f.vRetCP) || temValor(f.vRetIRRF) || temValor(f.vRetCSLL) || f.CST != TCST::cstVazio);
        });

    // The total of taxes takes one of four forms, tried in this order: amounts, percentages, the
    // pTotTribSN rate, and the indicator. Each condition repeats the refusals of the earlier ones,
    // so a form added in between has to be excluded in all that follow.
    auto tot = [](TNFSe &n, int) -> TtotTrib & { return n.Servico.Valores.totTrib; };
    auto monetario = [](const TtotTrib &t) {
        return temValor(t.vTotTribFed) || temValor(t.vTotTribEst) || temValor(t.vTotTribMun);
    };
    auto percentual = [](const TtotTrib &t) {
        return temValor(t.pTotTribFed) || temValor(t.pTotTribEst) || temValor(t.pTotTribMun);
    };
    // The three parts of a form are required together. If only the federal amount is 12.50, the
    // state and municipal amounts are written as zeros beside it.
    auto totDec = [tot](const QString &el, int max, Decimal TtotTrib::*campo) {
        return Dec(el, 1, max, Sempre, [tot, campo](TNFSe &n, int i) -> Decimal & { return tot(n, i).*campo; });
    };
    CampoDoLeiaute grupoTotTrib = Grupo(
        u"totTrib"_s,
        {Grupo(u"vTotTrib"_s,
               {totDec(u"vTotTribFed"_s, 15, &TtotTrib::vTotTribFed), totDec(u"vTotTribEst"_s, 15, &TtotTrib::vTotTribEst),
                totDec(u"vTotTribMun"_s, 15, &TtotTrib::vTotTribMun)},
               [monetario](const TNFSe &n, int) { return monetario(n.Servico.Valores.totTrib); }),
         Grupo(u"pTotTrib"_s,
               {totDec(u"pTotTribFed"_s, 5, &TtotTrib::pTotTribFed), totDec(u"pTotTribEst"_s, 5, &TtotTrib::pTotTribEst),
                totDec(u"pTotTribMun"_s, 5, &TtotTrib::pTotTribMun)},
               [monetario, percentual](const TNFSe &n, int) {
                   const TtotTrib &t = n.Servico.Valores.totTrib;
                   return !monetario(t) && percentual(t);
               }),
         Quando(totDec(u"pTotTribSN"_s, 5, &TtotTrib::pTotTribSN),
                [monetario, percentual](TNFSe &n, int) {
                    const TtotTrib &t = n.Servico.Valores.totTrib;
                    return !monetario(t) && !percentual(t) && temValor(t.pTotTribSN);
                }),
         Quando(Cod(u"indTotTrib"_s, Sempre, &indTotTribToStr, &StrToindTotTrib,
                    [tot](TNFSe &n, int i) -> TindTotTrib & { return tot(n, i).indTotTrib; }),
                [monetario, percentual](TNFSe &n, int) {
                    // The indicator applies only when no figure was given and the note says
                    // indNao. Any other value of the indicator leaves this row out.
                    const TtotTrib &t = n.Servico.Valores.totTrib;
                    return !monetario(t) && !percentual(t) && !temValor(t.pTotTribSN) && t.indTotTrib == TindTotTrib::indNao;
                })});

    CampoDoLeiaute valores = Grupo(
        u"valores"_s,
        {Grupo(u"vServPrest"_s,
               {Dec(u"vReceb"_s, 1, 15, SeHouver, val(&TValores::ValorRecebido)),
                Dec(u"vServ"_s, 1, 15, SeHouver, val(&TValores::ValorServicos))}),
         Grupo(u"vDescCondIncond"_s,
               {Dec(u"vDescIncond"_s, 1, 15, SeHouver, val(&TValores::DescontoIncondicionado)),
                Dec(u"vDescCond"_s, 1, 15, SeHouver, val(&TValores::DescontoCondicionado))},
               [](const TNFSe &n, int) {
                   return temValor(n.Servico.Valores.DescontoIncondicionado) || temValor(n.Servico.Valores.DescontoCondicionado);
               }),
         vDedRed,
         Grupo(u"trib"_s, {grupoTribMun, grupoTribFed, grupoTotTrib})});

    // The document order of the DPS. The taker and the intermediary hinge on their name alone: a
    // tax id without a name does not bring the block in. The provider's, the service's and the
    // values' groups have no condition, as a DPS does not go without them.
    return {
        tpAmb,
        dhEmi,
        Txt(u"verAplic"_s, 1, 20, Sempre, [](TNFSe &n, int) -> QString & { return n.verAplic; }),
        serie,
        Txt(u"nDPS"_s, 1, 15, Sempre, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Numero; }),
        Data(u"dCompet"_s, Sempre, [](TNFSe &n, int) -> QDateTime & { return n.Competencia; }),
        Cod(u"tpEmit"_s, Sempre, &tpEmitToStr, &StrTotpEmit, [](TNFSe &n, int) -> TtpEmit & { return n.tpEmit; }),
        motivoTI,
        cLocEmi,
        subst,
        Grupo(u"prest"_s, prest),
        Grupo(u"toma"_s, BlocoDaPessoa(&TomadorDoLeiaute, false), [](const TNFSe &n, int) { return !n.Tomador.RazaoSocial.isEmpty(); }),
        Grupo(u"interm"_s, BlocoDaPessoa(&IntermediarioDoLeiaute, false),
              [](const TNFSe &n, int) { return !n.Intermediario.RazaoSocial.isEmpty(); }),
        Grupo(u"serv"_s, servico),
        valores,
    };
}

} // namespace vx::nfse

namespace vx::nfse {

namespace {

// The issuer the writer puts into "emit": the one an NFS-e read before
// brought, else the component's issuer of the note.
struct FonteDoEmitente
{
    // Pointers into one record of the note, nothing owned. The struct gives two differently typed
    // records, TDadosPessoa and TDadosPrestador, the same shape, so one accessor can pick a field
    // from either. It must not be kept longer than the note.
    const TIdentificacao *id;
    const QString *nome, *fantasia;
    const TEndereco *end;
    const TContato *contato;
};

FonteDoEmitente fonteDoEmitente(const TNFSe &n)
{
    // The choice falls on a whole record and fields are never mixed. If the issuer read from an
    // NFS-e has only a name, its empty address is used too, even when the component's issuer has
    // one. Blanks alone do not count as a tax id or a name.
    const TDadosPessoa &e = n.infNFSe.Emit;
    if (!e.Identificacao.CpfCnpj.trimmed().isEmpty() || !e.RazaoSocial.trimmed().isEmpty())
        return {&e.Identificacao, &e.RazaoSocial, &e.NomeFantasia, &e.Endereco, &e.Contato};
    const TDadosPrestador &p = n.Emitente;
    return {&p.IdentificacaoPrestador, &p.RazaoSocial, &p.NomeFantasia, &p.Endereco, &p.Contato};
}

// A text row whose written value and stored field differ.
CampoDoLeiaute TextoDe(const QString &el, int min, int max, int oc, std::function<QString(const TNFSe &)> valor,
                       std::function<QString &(TNFSe &)> campo)
{
    // The two functions are independent: the text to write can be computed or fall back to another
    // field, while reading stores, trimmed, into a single field. A value written from a fallback
    // thus comes back in the row's own field, not in the one it was taken from.
    return ValorDe(
        el, S, min, max, oc, [valor](const TNFSe &n, int) { return QVariant(valor(n)); },
        [campo](TNFSe &n, int, const QVariant &v) { campo(n) = v.toString().trimmed(); });
}

template <typename A>
CampoDoLeiaute DoEmitente(const QString &el, int min, int max, int oc, A acesso)
{
    // `acesso` picks the field from a person's parts, for the writer's
    // source and for the reader's `infNFSe.Emit` alike.
    return TextoDe(
        el, min, max, oc, [acesso](const TNFSe &n) { return acesso(fonteDoEmitente(n)); },
        [acesso](TNFSe &n) -> QString & {
            // Wraps the issuer of the NFS-e in the common shape, so the accessor that serves
            // writing also finds the place to store into. The const_cast is sound because the
            // record underneath belongs to a mutable note. Reading always fills this record and
            // never the component's issuer.
            TDadosPessoa &e = n.infNFSe.Emit;
            return const_cast<QString &>(acesso(FonteDoEmitente{&e.Identificacao, &e.RazaoSocial, &e.NomeFantasia,
                                                                &e.Endereco, &e.Contato}));
        });
}

// The counterpart of val for the amounts computed for the issued NFS-e. These are a separate
// record from the values of the service in the DPS, so the two helpers are not interchangeable.
auto valNFSe(Decimal TValoresNfse::*campo)
{
    return [campo](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.*campo; };
}

// One amount or rate of the note's IBS/CBS group computed by the national
// system: a rate has two integer places ("pRedAliq..." three), an amount
// fifteen.
using CampoDoIBSCBS = Decimal &(*)(TIBSCBSNfse &);
// Takes the accessor as a plain function pointer, so only lambdas without captures fit. In return
// the same accessor can be listed in SeAlgumValor's test and used again for the row.
CampoDoLeiaute DoIBSCBS(const QString &el, int max, int oc, CampoDoIBSCBS campo)
{
    return Dec(el, 1, max, oc, [campo](TNFSe &n, int) -> Decimal & { return campo(n.infNFSe.IBSCBS); });
}

// A group the schema leaves optional: written when one of its values is set.
CampoDoLeiaute SeAlgumValor(const QString &el, std::initializer_list<CampoDoIBSCBS> campos, TabelaDeCampos filhos)
{
    // The list must be copied: the array behind an initializer_list ends with the call, while the
    // condition lives on inside the table.
    std::vector<CampoDoIBSCBS> lista(campos);
    return Grupo(el, std::move(filhos), [lista](const TNFSe &n, int) {
        // Compares with zero instead of using temValor, so a negative amount also opens the group.
        // Once it is open, its required children are written including those that are zero.
        for (CampoDoIBSCBS c : lista)
            if (c(mut(n).infNFSe.IBSCBS) != Decimal())
                return true;
        return false;
    });
}

// "IBSCBS" of "infNFSe" (layout 1.01): the place of incidence, the rates and
// the totals of the IBS and the CBS, in the order of the schema; written when
// the note holds any of them.
CampoDoLeiaute GrupoIBSCBSDaNFSe()
{
    using G = TIBSCBSNfse;
    constexpr int Aliq = 5, AliqRed = 6, Valor = 15;
    // The note keeps the place as a number in which zero or less means none. That case is written
    // as an empty text, not as 0, so a missing code shows as missing. Reading text that is not a
    // number stores 0, which is none again.
    CampoDoLeiaute cLocalidade = ValorDe(
        u"cLocalidadeIncid"_s, S, 7, 7, Sempre,
        [](const TNFSe &n, int) {
            const int c = n.infNFSe.IBSCBS.cLocalidadeIncid;
            return QVariant(c > 0 ? QString::number(c) : QString());
        },
        [](TNFSe &n, int, const QVariant &v) { n.infNFSe.IBSCBS.cLocalidadeIncid = v.toString().trimmed().toInt(); });
    cLocalidade.descricao = u"Código da localidade de incidência do IBS/CBS"_s;
    CampoDoLeiaute valores = Grupo(
        u"valores"_s,
        {DoIBSCBS(u"vBC"_s, Valor, Sempre, [](G &g) -> Decimal & { return g.valores.vBC; }),
         DoIBSCBS(u"vCalcReeRepRes"_s, Valor, SeHouver, [](G &g) -> Decimal & { return g.valores.vCalcReeRepRes; }),
         Grupo(u"uf"_s,
               {DoIBSCBS(u"pIBSUF"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.uf.pIBSUF; }),
                DoIBSCBS(u"pRedAliqUF"_s, AliqRed, SeHouver, [](G &g) -> Decimal & { return g.valores.uf.pRedAliqUF; }),
                DoIBSCBS(u"pAliqEfetUF"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.uf.pAliqEfetUF; })}),
         Grupo(u"mun"_s,
               {DoIBSCBS(u"pIBSMun"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.mun.pIBSMun; }),
                DoIBSCBS(u"pRedAliqMun"_s, AliqRed, SeHouver, [](G &g) -> Decimal & { return g.valores.mun.pRedAliqMun; }),
                DoIBSCBS(u"pAliqEfetMun"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.mun.pAliqEfetMun; })}),
         Grupo(u"fed"_s,
               {DoIBSCBS(u"pCBS"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.fed.pCBS; }),
                DoIBSCBS(u"pRedAliqCBS"_s, AliqRed, SeHouver, [](G &g) -> Decimal & { return g.valores.fed.pRedAliqCBS; }),
                DoIBSCBS(u"pAliqEfetCBS"_s, Aliq, Sempre, [](G &g) -> Decimal & { return g.valores.fed.pAliqEfetCBS; })})});

    // Named because each is needed twice, in the group's condition and in its row. Sharing them
    // keeps the test from watching a field other than the ones written.
    auto pCredIBS = [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSCredPres.pCredPresIBS; };
    auto vCredIBS = [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSCredPres.vCredPresIBS; };
    CampoDoLeiaute gIBS = Grupo(
        u"gIBS"_s,
        {DoIBSCBS(u"vIBSTot"_s, Valor, Sempre, [](G &g) -> Decimal & { return g.totCIBS.gIBS.vIBSTot; }),
         SeAlgumValor(u"gIBSCredPres"_s, {pCredIBS, vCredIBS},
                      {DoIBSCBS(u"pCredPresIBS"_s, Aliq, Sempre, pCredIBS),
                       DoIBSCBS(u"vCredPresIBS"_s, Valor, Sempre, vCredIBS)}),
         Grupo(u"gIBSUFTot"_s,
               {DoIBSCBS(u"vDifUF"_s, Valor, SeHouver, [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSUFTot.vDifUF; }),
                DoIBSCBS(u"vIBSUF"_s, Valor, Sempre, [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSUFTot.vIBSUF; })}),
         Grupo(u"gIBSMunTot"_s,
               {DoIBSCBS(u"vDifMun"_s, Valor, SeHouver,
                         [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSMunTot.vDifMun; }),
                DoIBSCBS(u"vIBSMun"_s, Valor, Sempre,
                         [](G &g) -> Decimal & { return g.totCIBS.gIBS.gIBSMunTot.vIBSMun; })})});

    auto pCredCBS = [](G &g) -> Decimal & { return g.totCIBS.gCBS.gCBSCredPres.pCredPresCBS; };
    auto vCredCBS = [](G &g) -> Decimal & { return g.totCIBS.gCBS.gCBSCredPres.vCredPresCBS; };
    CampoDoLeiaute gCBS = Grupo(
        u"gCBS"_s,
        {SeAlgumValor(u"gCBSCredPres"_s, {pCredCBS, vCredCBS},
                      {DoIBSCBS(u"pCredPresCBS"_s, Aliq, Sempre, pCredCBS),
                       DoIBSCBS(u"vCredPresCBS"_s, Valor, Sempre, vCredCBS)}),
         DoIBSCBS(u"vDifCBS"_s, Valor, SeHouver, [](G &g) -> Decimal & { return g.totCIBS.gCBS.vDifCBS; }),
         DoIBSCBS(u"vCBS"_s, Valor, Sempre, [](G &g) -> Decimal & { return g.totCIBS.gCBS.vCBS; })});

    // The order is a contract with pares: rate and amount alternate, and position n here belongs
    // to the nth element name in the call. Swapping two entries would compile and write amounts
    // under the wrong names. The array compraGov follows the same rule.
    const CampoDoIBSCBS regular[] = {
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.pAliqEfeRegIBSUF; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.vTribRegIBSUF; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.pAliqEfeRegIBSMun; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.vTribRegIBSMun; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.pAliqEfeRegCBS; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribRegular.vTribRegCBS; },
    };
    const CampoDoIBSCBS compraGov[] = {
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.pIBSUF; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.vIBSUF; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.pIBSMun; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.vIBSMun; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.pCBS; },
        [](G &g) -> Decimal & { return g.totCIBS.gTribCompraGov.vCBS; },
    };
    // Rate, amount, rate, amount...: the pairs of the two groups alike.
    auto pares = [](const CampoDoIBSCBS (&campos)[6], std::initializer_list<const char16_t *> nomes) {
        // The parity of the position gives the width: position 0 is a rate of width 5, position 1
        // an amount of width 15, and so on to position 5. The names must not outnumber the six
        // accessors, because the index runs with the names and is not checked against the array.
        TabelaDeCampos t;
        int i = 0;
        for (const char16_t *nome : nomes) {
            t.push_back(DoIBSCBS(QString::fromUtf16(nome), i % 2 == 0 ? Aliq : Valor, Sempre, campos[i]));
            ++i;
        }
        return t;
    };
    // The totals of the note. All six values of each optional group are listed for its condition,
    // so any one of them brings the whole group in, with the other five written as zeros where
    // they are not set.
    CampoDoLeiaute totCIBS = Grupo(
        u"totCIBS"_s,
        {DoIBSCBS(u"vTotNF"_s, Valor, Sempre, [](G &g) -> Decimal & { return g.totCIBS.vTotNF; }), gIBS, gCBS,
         SeAlgumValor(u"gTribRegular"_s,
                      {regular[0], regular[1], regular[2], regular[3], regular[4], regular[5]},
                      pares(regular, {u"pAliqEfeRegIBSUF", u"vTribRegIBSUF", u"pAliqEfeRegIBSMun", u"vTribRegIBSMun",
                                      u"pAliqEfeRegCBS", u"vTribRegCBS"})),
         SeAlgumValor(u"gTribCompraGov"_s,
                      {compraGov[0], compraGov[1], compraGov[2], compraGov[3], compraGov[4], compraGov[5]},
                      pares(compraGov, {u"pIBSUF", u"vIBSUF", u"pIBSMun", u"vIBSMun", u"pCBS", u"vCBS"}))});

    // Compares the whole record with an untouched one, so any difference in what its comparison
    // covers opens the group. From then on the required rows inside ask for their values, and a
    // note with only the place filled writes zero rates and totals.
    return Grupo(u"IBSCBS"_s,
                 {cLocalidade,
                  Txt(u"xLocalidadeIncid"_s, 1, 600, Sempre,
                      [](TNFSe &n, int) -> QString & { return n.infNFSe.IBSCBS.xLocalidadeIncid; }),
                  DoIBSCBS(u"pRedutor"_s, Aliq, SeHouver, [](G &g) -> Decimal & { return g.pRedutor; }), valores,
                  totCIBS},
                 [](const TNFSe &n, int) { return n.infNFSe.IBSCBS != TIBSCBSNfse{}; });
}

} // namespace

// Builds the rows of the NFS-e's own data, in document order, around what the DPS table covers.
// Several rows write from one place and store into another: names of cities and the issuer are
// derived from the note on writing, while reading fills infNFSe. The context's settings are copied
// into the rows, so a changed context needs a new table.
TabelaDeCampos TabelaDaNFSe(const TContextoNFSe &ctx)
{
    auto nome = ctx.NomeDaCidade;
    // Looks a city's name up by its code. It gives an empty text when the context has no lookup
    // function or the code is not a number; the rows then fall back to the stored name through
    // ouGuardado.
    auto cidade = [nome](const QString &codigo) {
        bool ok = false;
        const int c = codigo.trimmed().toInt(&ok);
        return nome && ok ? nome(c) : QString();
    };
    // The issuing city as "cLocEmi" names it: the note's code, else the one
    // of the party that issues the DPS.
    auto codigoEmissor = [](const TNFSe &n) {
        // Must choose as the cLocEmi row of the DPS does, otherwise the name written here could
        // belong to another city than the code in the DPS.
        if (!n.cLocEmi.isEmpty())
            return n.cLocEmi;
        switch (n.tpEmit) {
        case TtpEmit::teTomador:
            return n.Tomador.Endereco.CodigoMunicipio;
        case TtpEmit::teIntermediario:
            return n.Intermediario.Endereco.CodigoMunicipio;
        default:
            return n.Prestador.Endereco.CodigoMunicipio;
        }
    };
    // A city the table does not know keeps the name an NFS-e read before gave.
    auto ouGuardado = [](const QString &nomeDaTabela, const QString &guardado) {
        return nomeDaTabela.isEmpty() ? guardado : nomeDaTabela;
    };

    // On writing, the provider's city comes first, and the stored code is used only when that city
    // is empty and the code is above zero. Without either the text is empty and the optional
    // element stays out. Reading stores the code in infNFSe alone, so the provider's city still
    // wins at the next writing.
    CampoDoLeiaute cLocIncid = ValorDe(
        u"cLocIncid"_s, S, 7, 7, SeHouver,
        [](const TNFSe &n, int) {
            const QString c = n.Prestador.Endereco.CodigoMunicipio.trimmed();
            return QVariant(!c.isEmpty() ? c : n.infNFSe.cLocIncid > 0 ? QString::number(n.infNFSe.cLocIncid) : QString());
        },
        [](TNFSe &n, int, const QVariant &v) { n.infNFSe.cLocIncid = v.toString().trimmed().toInt(); });
    // The context gives the occurrence. A negative number leaves the row out of the table further
    // down, so the lower bound of zero here only keeps the row well formed in that case.
    CampoDoLeiaute tpAmb = ValorDe(
        u"tpAmb"_s, S, 1, 1, std::max(ctx.NrOcorrtpAmb, 0),
        [](const TNFSe &n, int) { return QVariant(n.Producao == TnfseSimNao::snSim ? u"1"_s : u"2"_s); },
        [](TNFSe &, int, const QVariant &) {
            // The environment of an issued note is the DPS's own.
        });
    auto offset = ctx.DPS.Offset;
    // Follows the same rules as dhEmi in the DPS: the moment as held, the context's offset or else
    // -03:00, and an empty text for a moment that is not set.
    CampoDoLeiaute dhProc = ValorDe(
        u"dhProc"_s, S, 25, 25, Sempre,
        [offset](const TNFSe &n, int) {
            const QDateTime &d = n.infNFSe.dhProc;
            return QVariant(DataHoraNacional(d, offset ? offset(n, d) : u"-03:00"_s));
        },
        [](TNFSe &n, int, const QVariant &v) {
            const QString t = v.toString().trimmed();
            n.infNFSe.dhProc = t.isEmpty() ? QDateTime() : vx::dfe::StringToDateTimeFiscal(t);
        });
    dhProc.descricao = u"Data de processamento"_s;
    // Writing always gives 100, whatever status the note holds; only reading touches the stored
    // status.
    CampoDoLeiaute cStat = ValorDe(
        u"cStat"_s, I, 1, 3, Sempre, [](const TNFSe &, int) { return QVariant(100); },
        [](TNFSe &n, int, const QVariant &v) { n.infNFSe.cStat = v.toInt(); });

    // Writing measures the tax id of the chosen source, while reading stores into the NFS-e's
    // issuer. After a read that record has a tax id, so fonteDoEmitente picks it from then on.
    auto doc = [](const TNFSe &n) { return digitos(fonteDoEmitente(n).id->CpfCnpj); };
    auto gravarDoc = [](TNFSe &n, int, const QVariant &v) { n.infNFSe.Emit.Identificacao.CpfCnpj = v.toString().trimmed(); };
    CampoDoLeiaute cnpj = ValorDe(
        u"CNPJ"_s, S, 14, 14, Sempre, [doc](const TNFSe &n, int) { return QVariant(doc(n).rightJustified(14, u'0')); },
        gravarDoc);
    cnpj.quando = [doc](const TNFSe &n, int) { return doc(n).size() > 11; };
    CampoDoLeiaute cpf = ValorDe(
        u"CPF"_s, S, 11, 11, Sempre,
        [doc](const TNFSe &n, int) {
            // An empty tax id must stay empty: padding it would give eleven zeros, which would
            // look like a filled field and hide that the issuer is missing.
            const QString d = doc(n);
            return QVariant(d.isEmpty() ? d : d.rightJustified(11, u'0'));
        },
        gravarDoc);
    // The issuer always has a Brazilian tax id: an empty one is written, and
    // told, as a CPF.
    cpf.quando = [doc](const TNFSe &n, int) { return doc(n).size() <= 11; };

    using F = FonteDoEmitente;
    // The address group has no condition, so its required rows are asked for with any issuer.
    // Source and destination are handled by DoEmitente: each accessor here names only the field
    // within the person.
    CampoDoLeiaute emitente = Grupo(
        u"emit"_s,
        {cnpj, cpf,
         DoEmitente(u"IM"_s, 1, 15, SeHouver, [](const F &f) -> const QString & { return f.id->InscricaoMunicipal; }),
         DoEmitente(u"xNome"_s, 1, 300, Sempre, [](const F &f) -> const QString & { return *f.nome; }),
         DoEmitente(u"xFant"_s, 1, 150, SeHouver, [](const F &f) -> const QString & { return *f.fantasia; }),
         Grupo(u"enderNac"_s,
               {DoEmitente(u"xLgr"_s, 1, 255, Sempre, [](const F &f) -> const QString & { return f.end->Endereco; }),
                DoEmitente(u"nro"_s, 1, 60, Sempre, [](const F &f) -> const QString & { return f.end->Numero; }),
                DoEmitente(u"xCpl"_s, 1, 156, SeHouver, [](const F &f) -> const QString & { return f.end->Complemento; }),
                DoEmitente(u"xBairro"_s, 1, 60, Sempre, [](const F &f) -> const QString & { return f.end->Bairro; }),
                DoEmitente(u"cMun"_s, 7, 7, Sempre, [](const F &f) -> const QString & { return f.end->CodigoMunicipio; }),
                DoEmitente(u"UF"_s, 2, 2, Sempre, [](const F &f) -> const QString & { return f.end->UF; }),
                DoEmitente(u"CEP"_s, 8, 8, Sempre, [](const F &f) -> const QString & { return f.end->CEP; })}),
         DoEmitente(u"fone"_s, 6, 20, SeHouver, [](const F &f) -> const QString & { return f.contato->Telefone; }),
         DoEmitente(u"email"_s, 1, 80, SeHouver, [](const F &f) -> const QString & { return f.contato->Email; })});

    // The schema asks for "vLiq" in every NFS-e, also when it is zero.
    CampoDoLeiaute valores = Grupo(
        u"valores"_s,
        {Dec(u"vCalcDR"_s, 1, 15, SeHouver, valNFSe(&TValoresNfse::vCalcDR)),
         Txt(u"tpBM"_s, 1, 40, SeHouver, [](TNFSe &n, int) -> QString & { return n.infNFSe.valores.tpBM; }),
         Dec(u"vCalcBM"_s, 1, 15, SeHouver, valNFSe(&TValoresNfse::vCalcBM)),
         Dec(u"vBC"_s, 1, 15, SeHouver, valNFSe(&TValoresNfse::BaseCalculo)),
         Dec(u"pAliqAplic"_s, 1, 5, SeHouver, valNFSe(&TValoresNfse::Aliquota)),
         Dec(u"vISSQN"_s, 1, 15, SeHouver, valNFSe(&TValoresNfse::ValorIss)),
         Dec(u"vTotalRet"_s, 1, 15, SeHouver, valNFSe(&TValoresNfse::vTotalRet)),
         Dec(u"vLiq"_s, 1, 15, Sempre, valNFSe(&TValoresNfse::ValorLiquidoNfse))});
    // Other information of the note, its line breaks as the provider's
    // break text; in layout 1.00 the last value, later a child of its own.
    const QString quebra = ctx.DPS.QuebraProvedor;
    // The note holds CR LF pairs, the XML the provider's break text. With | as that text, two
    // lines A and B are written as A|B and get their CR LF back on reading. An empty break text
    // leaves the value alone both ways, which also avoids a replace with an empty search text.
    CampoDoLeiaute xOutInf = ValorDe(
        u"xOutInf"_s, S, 1, 2000, SeHouver,
        [quebra](const TNFSe &n, int) {
            QString t = n.OutrasInformacoes;
            if (!quebra.isEmpty())
                t.replace(u"\r\n"_s, quebra);
            return QVariant(t);
        },
        [quebra](TNFSe &n, int, const QVariant &v) {
            QString t = v.toString();
            if (!quebra.isEmpty())
                t.replace(quebra, u"\r\n"_s);
            n.OutrasInformacoes = t;
        });
    // This has to happen before the values are pushed into the table below, since the push copies
    // the group and a child added afterwards would not reach it.
    if (ctx.DPS.Leiaute100)
        valores.filhos.push_back(xOutInf);

    TabelaDeCampos t{
        TextoDe(
            u"xLocEmi"_s, 1, 150, Sempre,
            [cidade, codigoEmissor, ouGuardado](const TNFSe &n) { return ouGuardado(cidade(codigoEmissor(n)), n.infNFSe.xLocEmi); },
            [](TNFSe &n) -> QString & { return n.infNFSe.xLocEmi; }),
        TextoDe(
            u"xLocPrestacao"_s, 1, 150, Sempre,
            [cidade, ouGuardado](const TNFSe &n) { return ouGuardado(cidade(n.Servico.CodigoMunicipio), n.infNFSe.xLocPrestacao); },
            [](TNFSe &n) -> QString & { return n.infNFSe.xLocPrestacao; }),
        Txt(u"nNFSe"_s, 1, 13, Sempre, [](TNFSe &n, int) -> QString & { return n.infNFSe.nNFSe; }),
        cLocIncid,
        TextoDe(
            u"xLocIncid"_s, 1, 150, SeHouver,
            [cidade, ouGuardado](const TNFSe &n) {
                // Uses the same source as the cLocIncid row, so code and name describe the same
                // city. Without a provider's city the stored name is written, matching the stored
                // code; with one, the stored name serves only when the lookup finds nothing.
                const QString c = n.Prestador.Endereco.CodigoMunicipio.trimmed();
                return c.isEmpty() ? n.infNFSe.xLocIncid : ouGuardado(cidade(c), n.infNFSe.xLocIncid);
            },
            [](TNFSe &n) -> QString & { return n.infNFSe.xLocIncid; }),
        // The description of the national tax code; the code itself when
        // nothing describes it.
        TextoDe(
            u"xTribNac"_s, 1, 600, Sempre,
            [](const TNFSe &n) {
                // Takes the first text that is not blank. With no stored description and no item
                // description, a service item of 010701 is itself written as xTribNac. The test
                // trims, but the text is returned as it stands.
                for (const QString &t : {n.infNFSe.xTribNac, n.Servico.xItemListaServico, n.Servico.ItemListaServico})
                    if (!t.trimmed().isEmpty())
                        return t;
                return QString();
            },
            [](TNFSe &n) -> QString & { return n.infNFSe.xTribNac; }),
        Txt(u"xTribMun"_s, 1, 600, SeHouver, [](TNFSe &n, int) -> QString & { return n.infNFSe.xTribMun; }),
        Txt(u"xNBS"_s, 1, 600, SeHouver, [](TNFSe &n, int) -> QString & { return n.infNFSe.xNBS; }),
        TextoDe(
            u"verAplic"_s, 1, 20, Sempre,
            [](const TNFSe &n) { return !n.infNFSe.verAplic.isEmpty() ? n.infNFSe.verAplic : n.verAplic; },
            [](TNFSe &n) -> QString & { return n.infNFSe.verAplic; }),
        Cod(u"ambGer"_s, Sempre, &ambGerToStr, &StrToambGer, [](TNFSe &n, int) -> TambGer & { return n.infNFSe.ambGer; }),
        Cod(u"tpEmis"_s, Sempre, &tpEmisToStr, &StrTotpEmis, [](TNFSe &n, int) -> TtpEmis & { return n.infNFSe.tpEmis; }),
        Cod(u"procEmi"_s, Sempre, &procEmiToStr, &StrToprocEmi, [](TNFSe &n, int) -> TprocEmi & { return n.infNFSe.procEmi; }),
        cStat,
    };
    // Three cases come out of one number: -1 adds no row, 0 adds an optional one and 1 a required
    // one. The row has to sit between cStat and dhProc, which is why the table is closed before it
    // and continued afterwards.
    if (ctx.NrOcorrtpAmb >= 0)
        t.push_back(tpAmb);
    t.push_back(dhProc);
    t.push_back(Txt(u"nDFSe"_s, 1, 13, Sempre, [](TNFSe &n, int) -> QString & { return n.infNFSe.nDFSe; }));
    t.push_back(emitente);
    t.push_back(valores);
    // The other half of the version choice made above: xOutInf is either the last child of valores
    // or a row after it, and never both.
    if (!ctx.DPS.Leiaute100) {
        t.push_back(xOutInf);
        // Layout 1.00 has no place for the IBS/CBS computed by the system.
        t.push_back(GrupoIBSCBSDaNFSe());
    }
    return t;
}

// Completes the provider with the issuer read from the NFS-e. It reads infNFSe.Emit, so it has an
// effect only after that record was filled. Fields not named here, such as the provider's country
// code, are left untouched.
void CopiarEmitenteSobrePrestador(TNFSe &n)
{
    const TDadosPessoa &e = n.infNFSe.Emit;
    TDadosPrestador &p = n.Prestador;
    // A filled field of the issuer replaces the provider's, an empty one never erases it. If the
    // issuer brings a new street but no phone, the street changes and the known phone stays. The
    // test does not trim, but TextoDe already trimmed what came from the XML, so blanks from there
    // count as empty.
    auto sobre = [](QString &destino, const QString &origem) {
        if (!origem.isEmpty())
            destino = origem;
    };
    sobre(p.IdentificacaoPrestador.CpfCnpj, e.Identificacao.CpfCnpj);
    sobre(p.IdentificacaoPrestador.InscricaoMunicipal, e.Identificacao.InscricaoMunicipal);
    sobre(p.RazaoSocial, e.RazaoSocial);
    sobre(p.NomeFantasia, e.NomeFantasia);
    sobre(p.Endereco.Endereco, e.Endereco.Endereco);
    sobre(p.Endereco.Numero, e.Endereco.Numero);
    sobre(p.Endereco.Complemento, e.Endereco.Complemento);
    sobre(p.Endereco.Bairro, e.Endereco.Bairro);
    sobre(p.Endereco.UF, e.Endereco.UF);
    sobre(p.Endereco.CEP, e.Endereco.CEP);
    sobre(p.Endereco.CodigoMunicipio, e.Endereco.CodigoMunicipio);
    // The issuer's rows in TabelaDaNFSe have none for the city's name, so reading by that table
    // alone leaves it empty and the provider keeps the name it had, even though the city code
    // above may have changed.
    sobre(p.Endereco.xMunicipio, e.Endereco.xMunicipio);
    sobre(p.Contato.Telefone, e.Contato.Telefone);
    sobre(p.Contato.Email, e.Contato.Email);
}

} // namespace vx::nfse
