/*
 * Builds the table that drives both the writing and the reading of a declaration, together with
 * the rules for when a group appears. CamposRpsTecnos copies rows from the ABRASF table, moves or
 * adjusts some of them and adds rows of the system's own through small helpers. The order of the
 * rows is the order of the elements, so each insertion point matters. GruposRpsTecnos extends the
 * layout's group rules with one for the work site. Both tables are built once, on first use, and
 * shared by reference from then on.
 */
#include "fiscal/nfse/providers/Tecnos/CamposTecnos.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using C = TContextoABRASFv2;
using O = TOcorrenciasABRASFv2;
using vx::dfe::TVIVoTipoCampo;
using namespace Qt::StringLiterals;

namespace {

// A text that does not parse gives zero, so reading such an element overwrites the note's field
// with 0 and raises no error.
Decimal lerDecimal(const QString &v) { return Decimal::parse(v.trimmed()).value_or(Decimal()); }
// The system's whole-number elements: a text that is no whole number is 0.
int inteiroDoTexto(const QString &v)
{
    // " 12 " gives 12; "12A", "1.5" and an empty text give 0, because toInt accepts the whole text
    // or nothing.
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

namespace {

// One row of the system's own: `campo` names the note's field once, for
// writing it and for reading it back.
template <class Campo, class Escrever, class Ler>
TCampoABRASFv2 linha(const QString &grupo, const QString &tag, TVIVoTipoCampo tipo, int min, int max, int ocorrencia,
                     Campo campo, Escrever escrever, Ler ler)
{
    // A row holds two closures over the same accessor, so an element cannot be written from one
    // field and read back into another. `campo` has to return a reference, hence the "-> auto &"
    // on the lambdas passed in: the reader assigns through it, and with a copy the note would stay
    // unchanged.
    TCampoABRASFv2 c;
    c.grupo = grupo;
    c.tag = tag;
    c.tipo = tipo;
    c.min = min;
    c.max = max;
    // Rows made here carry a fixed occurrence and leave the pointer to a writer setting untouched,
    // so a city's configuration does not change them through that pointer.
    c.fixa = ocorrencia;
    c.valor = [campo, escrever](const C &x) -> QVariant { return escrever(campo(x.NFSe)); };
    c.ler = [campo, ler](C &x, const QString &v) { campo(x.NFSe) = ler(v); };
    return c;
}

// The text goes both ways unchanged; spaces around a value read from XML are kept.
template <class Campo>
TCampoABRASFv2 texto(const QString &grupo, const QString &tag, int min, int max, int ocorrencia, Campo campo)
{
    return linha(grupo, tag, TVIVoTipoCampo::tcStr, min, max, ocorrencia, campo,
                 [](const QString &v) { return QVariant(v); }, [](const QString &v) { return v; });
}

// Two decimal places on writing. The occurrence is 1 unless the caller passes another, as the
// tax-reform values do with 0.
template <class Campo>
TCampoABRASFv2 decimal(const QString &grupo, const QString &tag, int max, Campo campo, int ocorrencia = 1)
{
    return linha(grupo, tag, TVIVoTipoCampo::tcDe2, 1, max, ocorrencia, campo,
                 [](const Decimal &v) { return QVariant::fromValue(v); }, lerDecimal);
}

template <class Campo>
TCampoABRASFv2 inteiro(const QString &grupo, const QString &tag, int max, Campo campo)
{
    return linha(grupo, tag, TVIVoTipoCampo::tcInt, 1, max, 1, campo, [](int v) { return QVariant(v); },
                 inteiroDoTexto);
}

// A text field the system takes as a whole number.
template <class Campo>
TCampoABRASFv2 textoInteiro(const QString &grupo, const QString &tag, int max, Campo campo)
{
    // The note keeps a text while the element carries a number: "120" is written as 120 and "S/N"
    // as 0. Reading stores the trimmed text as received, without converting it.
    return linha(grupo, tag, TVIVoTipoCampo::tcInt, 1, max, 1, campo,
                 [](const QString &v) { return QVariant(inteiroDoTexto(v)); }, [](const QString &v) { return v.trimmed(); });
}

} // namespace

const std::vector<TCampoABRASFv2> &CamposRpsTecnos()
{
    // The lambda runs once, at the first call, and a static local is initialised safely even when
    // several threads arrive together. Should it throw, the static stays uninitialised and the
    // next call tries again.
    static const std::vector<TCampoABRASFv2> campos = [] {
        constexpr auto S = TVIVoTipoCampo::tcStr;
        constexpr auto I = TVIVoTipoCampo::tcInt;
        const std::vector<TCampoABRASFv2> &base = CamposRpsABRASFv2();
        std::vector<TCampoABRASFv2> t;
        // Copies the first layout row with this group and tag, so the changes made below do not
        // touch the shared ABRASF table. A row missing from the layout throws instead of silently
        // leaving an element out of the declaration.
        const auto da = [&](const QString &grupo, const QString &tag) {
            for (const TCampoABRASFv2 &c : base)
                if (c.grupo == grupo && c.tag == tag)
                    return c;
            throw vx::Error(u"Campo %1/%2 ausente do leiaute ABRASF 2.0x."_s.arg(grupo, tag));
        };
        // Detaches a row from the writer setting that would decide its occurrence and gives it a
        // constant one. Clearing the pointer matters: a row that kept it would still be tied to
        // that setting.
        const auto fixo = [](TCampoABRASFv2 c, int ocorrencia) {
            c.ocorrencia = nullptr;
            c.fixa = ocorrencia;
            return c;
        };
        // Takes the "Rps" group and the groups below it. The slash in the prefix test keeps out a
        // group whose name merely starts with the same letters.
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Rps"_s || c.grupo.startsWith(u"Rps/"_s))
                t.push_back(c);
        t.push_back(da({}, u"Competencia"_s));

        const QString valores = u"Servico/tcDadosServico/Valores"_s, servico = u"Servico/tcDadosServico"_s;
        // Each row is taken by value because its group is rewritten; "Servico/Valores" becomes
        // "Servico/tcDadosServico/Valores", and the layout's order is kept.
        for (TCampoABRASFv2 c : base)
            if (c.grupo == u"Servico/Valores"_s) {
                c.grupo = valores;
                t.push_back(c);
            }
        // The six tax-reform values close the group of values. The trailing 0 is their occurrence,
        // where decimal() would otherwise use 1.
        t.push_back(decimal(valores, u"IbsMunicipal"_s, 5, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.IbsMunicipal; }, 0));
        t.push_back(decimal(valores, u"ValorIbsMunicipal"_s, 15, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.ValorIbsMunicipal; }, 0));
        t.push_back(decimal(valores, u"IbsEstadual"_s, 5, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.IbsEstadual; }, 0));
        t.push_back(decimal(valores, u"ValorIbsEstadual"_s, 15, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.ValorIbsEstadual; }, 0));
        t.push_back(decimal(valores, u"Cbs"_s, 5, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.Cbs; }, 0));
        t.push_back(decimal(valores, u"ValorCbs"_s, 15, [](TNFSe &n) -> auto & { return n.IBSCBS.valores.ValorCbs; }, 0));
        // Moves a row to the service's deeper group and appends it, so the order of the calls
        // below is the order of the elements inside the service.
        const auto noServico = [&](TCampoABRASFv2 c) {
            c.grupo = servico;
            t.push_back(std::move(c));
        };
        noServico(fixo(da(u"Servico"_s, u"IssRetido"_s), 1));
        // Taken without fixo, so it keeps the layout's occurrence setting, which the writer's
        // Configuracao can change. The same holds for the item, the country and the city of
        // incidence.
        noServico(da(u"Servico"_s, u"ResponsavelRetencao"_s));
        TCampoABRASFv2 item = da(u"Servico"_s, u"ItemListaServico"_s);
        // Only the maximum length differs from the layout's row; its value and reader functions
        // are reused.
        item.max = 5;
        noServico(item);
        TCampoABRASFv2 cnae = fixo(da(u"Servico"_s, u"CodigoCnae"_s), 1);
        cnae.max = 7;
        noServico(cnae);
        noServico(fixo(da(u"Servico"_s, u"CodigoTributacaoMunicipio"_s), 0));
        noServico(fixo(da(u"Servico"_s, u"Discriminacao"_s), 1));
        noServico(fixo(da(u"Servico"_s, u"CodigoMunicipio"_s), 1));
        noServico(da(u"Servico"_s, u"CodigoPais"_s));
        noServico(fixo(da(u"Servico"_s, u"ExigibilidadeISS"_s), 1));
        noServico(da(u"Servico"_s, u"MunicipioIncidencia"_s));
        noServico(fixo(da(u"Servico"_s, u"NumeroProcesso"_s), 1));
        // The purchase order and its item, only when the note names them.
        noServico(texto(servico, u"xPed"_s, 1, 999, 0, [](TNFSe &n) -> auto & { return n.Servico.xPed; }));
        noServico(texto(servico, u"nItemPed"_s, 1, 999, 0, [](TNFSe &n) -> auto & { return n.Servico.nItemPed; }));
        // Looked up under the layout's spelling "CodigoNbs" and renamed afterwards; a lookup by
        // the system's "CodigoNBS" would throw, since tags are compared exactly.
        TCampoABRASFv2 nbs = fixo(da(u"Servico"_s, u"CodigoNbs"_s), 0);
        nbs.tag = u"CodigoNBS"_s;
        nbs.max = 30;
        noServico(nbs);
        TCampoABRASFv2 nacional = fixo(da(u"Servico"_s, u"CodigoServicoNacional"_s), 0);
        nacional.max = 30;
        noServico(nacional);

        // One pass over the layout's table keeps its relative order for the provider, the taker's
        // identification and the taker's name. The other rows of the "Tomador" group are left out
        // here, and the address rows follow one by one because the system's order has elements of
        // its own between them.
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Prestador"_s || c.grupo == u"Tomador/IdentificacaoTomador"_s
                || (c.grupo == u"Tomador"_s && c.tag == u"RazaoSocial"_s))
                t.push_back(c);
        const QString endereco = u"Tomador/Endereco"_s;
        t.push_back(da(endereco, u"Endereco"_s));
        t.push_back(texto(endereco, u"TipoLogradouro"_s, 1, 50, 0, [](TNFSe &n) -> auto & { return n.Tomador.Endereco.TipoLogradouro; }));
        // The street again: read back from "Endereco" alone.
        t.push_back({endereco, u"Logradouro"_s, S, 1, 125, &O::NrOcorrEndereco, 0, {}, {},
                     [](const C &c) -> QVariant { return c.NFSe.Tomador.Endereco.Endereco; }, [](C &, const QString &) {}});
        t.push_back(da(endereco, u"Numero"_s));
        t.push_back(da(endereco, u"Complemento"_s));
        t.push_back(da(endereco, u"Bairro"_s));
        t.push_back(da(endereco, u"CodigoMunicipio"_s));
        t.push_back(da(endereco, u"Uf"_s));
        t.push_back(da(endereco, u"CodigoPais"_s));
        // Group and tag alone do not settle which row is meant, so the occurrence setting is
        // compared too; da() would simply return the first match.
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == endereco && c.tag == u"Cep"_s && c.ocorrencia == &O::NrOcorrCepTomador)
                t.push_back(c);
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Tomador/Contato"_s)
                t.push_back(c);

        // Minimum and maximum are both 19, the length of a date and time such as
        // 2025-03-10T08:30:00.
        t.push_back({{}, u"DataFatoGerador"_s, TVIVoTipoCampo::tcDatHor, 19, 19, nullptr, 0, {}, {},
                     [](const C &c) -> QVariant { return c.NFSe.DataFatoGerador; },
                     [](C &c, const QString &v) { c.NFSe.DataFatoGerador = vx::dfe::StringToDateTimeFiscal(v.trimmed()); }});
        // A prefix test, so the intermediary's subgroups come along with the group itself.
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo.startsWith(u"Intermediario"_s))
                t.push_back(c);

        const QString obra = u"ConstrucaoCivil"_s;
        // The occurrences are fixed at 1 inside this group; whether the group is written at all is
        // decided by the rule in GruposRpsTecnos.
        t.push_back(texto(obra, u"LocalConstrucao"_s, 1, 50, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.LocalConstrucao; }));
        t.push_back(texto(obra, u"CodigoObra"_s, 1, 15, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.CodigoObra; }));
        t.push_back(texto(obra, u"Art"_s, 1, 15, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Art; }));
        // The provider's text for yes or no is turned into a whole number for this element. On
        // reading, a text the provider does not recognise leaves the note's flag as it was.
        t.push_back({obra, u"ReformaCivil"_s, I, 1, 15, nullptr, 1, {}, {},
                     [](const C &c) -> QVariant { return inteiroDoTexto(c.Provedor.SimNaoToStr(c.NFSe.ConstrucaoCivil.ReformaCivil)); },
                     [](C &c, const QString &v) {
                         bool ok = false;
                         const auto e = c.Provedor.StrToSimNao(ok, v.trimmed());
                         if (ok)
                             c.NFSe.ConstrucaoCivil.ReformaCivil = e;
                     }});
        t.push_back(inteiro(obra, u"Cib"_s, 50, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Cib; }));
        // The site's state, city, street, number, district and postal code sit flat in this group,
        // although the note keeps them in a nested address.
        t.push_back(texto(obra, u"EstadoObra"_s, 1, 2, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.UF; }));
        t.push_back(texto(obra, u"CidadeObra"_s, 1, 7, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.CodigoMunicipio; }));
        t.push_back(texto(obra, u"EnderecoObra"_s, 1, 125, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.Endereco; }));
        t.push_back(textoInteiro(obra, u"NumeroObra"_s, 10, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.Numero; }));
        t.push_back(texto(obra, u"BairroObra"_s, 1, 60, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.Bairro; }));
        t.push_back(textoInteiro(obra, u"CepObra"_s, 8, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.CEP; }));
        t.push_back(texto(obra, u"ComplementoObra"_s, 1, 60, 1, [](TNFSe &n) -> auto & { return n.ConstrucaoCivil.Endereco.Complemento; }));

        t.push_back(fixo(da({}, u"RegimeEspecialTributacao"_s), 1));
        // The conversion does not go through the provider here, unlike the yes/no flag above. An
        // unknown code on reading leaves the field as it was.
        t.push_back({{}, u"NaturezaOperacao"_s, S, 1, 3, nullptr, 1, {}, {}, [](const C &c) -> QVariant { return NaturezaOperacaoToStr(c.NFSe.NaturezaOperacao); },
                     [](C &c, const QString &v) {
                         bool ok = false;
                         const auto e = StrToNaturezaOperacao(ok, v.trimmed());
                         if (ok)
                             c.NFSe.NaturezaOperacao = e;
                     }});
        t.push_back(da({}, u"OptanteSimplesNacional"_s));
        t.push_back(da({}, u"IncentivoFiscal"_s));
        t.push_back(decimal({}, u"PercentualCargaTributaria"_s, 5, [](TNFSe &n) -> auto & { return n.PercentualCargaTributaria; }, 1));
        t.push_back(decimal({}, u"ValorCargaTributaria"_s, 15, [](TNFSe &n) -> auto & { return n.ValorCargaTributaria; }, 1));
        t.push_back(decimal({}, u"PercentualCargaTributariaMunicipal"_s, 5, [](TNFSe &n) -> auto & { return n.PercentualCargaTributariaMunicipal; }, 1));
        t.push_back(decimal({}, u"ValorCargaTributariaMunicipal"_s, 15, [](TNFSe &n) -> auto & { return n.ValorCargaTributariaMunicipal; }, 1));
        t.push_back(decimal({}, u"PercentualCargaTributariaEstadual"_s, 5, [](TNFSe &n) -> auto & { return n.PercentualCargaTributariaEstadual; }, 1));
        t.push_back(decimal({}, u"ValorCargaTributariaEstadual"_s, 15, [](TNFSe &n) -> auto & { return n.ValorCargaTributariaEstadual; }, 1));
        // Line breaks become the city's marker, as in the description.
        TCampoABRASFv2 outras = fixo(da(u"Servico"_s, u"Discriminacao"_s), 1);
        // An empty group puts the element directly in the declaration, outside the service the row
        // was copied from.
        outras.grupo.clear();
        outras.tag = u"OutrasInformacoes"_s;
        outras.min = 0;
        outras.max = 255;
        // The description's own writing function is kept, so both texts get the same treatment. It
        // must be saved before outras.valor is replaced, since the new function calls it.
        const auto escreveDescricao = outras.valor;
        outras.valor = [escreveDescricao](const C &c) -> QVariant {
            // The saved function reads the service description from a note, so a temporary note
            // carries the other text in that field. The real note is not touched. The temporary
            // and the context around it live only until the result is returned.
            TNFSe copia;
            copia.Servico.Discriminacao = c.NFSe.OutrasInformacoes;
            // The members are filled by position, so this list has to follow the order in which
            // TContextoABRASFv2 declares them.
            C outro{copia, c.Provedor, c.FormatoAliq, c.DivAliq100, c.FormatoItemListaServico, c.QuebraOpcoes, c.QuebraProvedor};
            return escreveDescricao(outro);
        };
        // The row was copied from the description, so its reader is replaced too; this one stores
        // the text as received in OutrasInformacoes.
        outras.ler = [](C &c, const QString &v) { c.NFSe.OutrasInformacoes = v; };
        t.push_back(outras);
        t.push_back(inteiro({}, u"TipoNota"_s, 3, [](TNFSe &n) -> auto & { return n.TipoNota; }));
        t.push_back(texto({}, u"SiglaUF"_s, 2, 2, 1, [](TNFSe &n) -> auto & { return n.SiglaUF; }));
        // The provider's own city wins, and a blank one falls back to the city of the service: "
        // " trims to empty, so the service's code is written. The value is derived, so reading
        // ignores the element and neither city changes.
        t.push_back({{}, u"IdCidade"_s, S, 7, 7, nullptr, 1, {}, {},
                     [](const C &c) -> QVariant {
                         const QString p = c.NFSe.Prestador.Endereco.CodigoMunicipio.trimmed();
                         return p.isEmpty() ? c.NFSe.Servico.CodigoMunicipio : p;
                     },
                     [](C &, const QString &) {}});
        t.push_back(inteiro({}, u"EspecieDocumento"_s, 3, [](TNFSe &n) -> auto & { return n.EspecieDocumento; }));
        t.push_back(inteiro({}, u"SerieTalonario"_s, 3, [](TNFSe &n) -> auto & { return n.SerieTalonario; }));
        t.push_back(inteiro({}, u"FormaPagamento"_s, 3, [](TNFSe &n) -> auto & { return n.FormaPagamento; }));
        t.push_back(inteiro({}, u"NumeroParcelas"_s, 3, [](TNFSe &n) -> auto & { return n.NumeroParcelas; }));
        return t;
    }();
    return campos;
}


const std::vector<TGrupoABRASFv2> &GruposRpsTecnos()
{
    // Starts from a copy of the layout's rules, so the added rule stays local to this system.
    static const std::vector<TGrupoABRASFv2> grupos = [] {
        std::vector<TGrupoABRASFv2> g = GruposRpsABRASFv2();
        // No work site without its location, work code or ART, whatever its address holds.
        g.push_back({u"ConstrucaoCivil"_s, [](const TNFSe &n) {
                         // One of the three texts is enough: an ART of "123" with the other two
                         // blank gives true, while three texts of spaces give false.
                         // GerarINIConstrucaoCivil repeats this test for the INI form, and the two
                         // have to change together.
                         const TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
                         return !(o.LocalConstrucao.trimmed().isEmpty() && o.CodigoObra.trimmed().isEmpty()
                                  && o.Art.trimmed().isEmpty());
                     }});
        return g;
    }();
    return grupos;
}

} // namespace vx::nfse
