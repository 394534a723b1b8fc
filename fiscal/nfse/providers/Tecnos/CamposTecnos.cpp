#include "fiscal/nfse/providers/Tecnos/CamposTecnos.h"

#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::dfe::TVIVoTipoCampo;
using C = TContextoABRASFv2;
using O = TOcorrenciasABRASFv2;

namespace {

Decimal lerDecimal(const QString &v) { return Decimal::parse(v.trimmed()).value_or(Decimal()); }
int lerInteiro(const QString &v) { return v.trimmed().toInt(); }
// The system's whole-number elements: a text that is no whole number is 0.
int inteiroDoTexto(const QString &v)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

#define VX_TEXTO(campo)                                                                                           \
    [](const C &c) -> QVariant { return c.NFSe.campo; }, [](C &c, const QString &v) { c.NFSe.campo = v; }
#define VX_DECIMAL(campo)                                                                                         \
    [](const C &c) -> QVariant { return QVariant::fromValue(c.NFSe.campo); },                                     \
        [](C &c, const QString &v) { c.NFSe.campo = lerDecimal(v); }
#define VX_INTEIRO(campo)                                                                                         \
    [](const C &c) -> QVariant { return c.NFSe.campo; }, [](C &c, const QString &v) { c.NFSe.campo = lerInteiro(v); }
// A text field written as a whole number.
#define VX_TEXTO_INTEIRO(campo)                                                                                   \
    [](const C &c) -> QVariant { return inteiroDoTexto(c.NFSe.campo); },                                          \
        [](C &c, const QString &v) { c.NFSe.campo = v.trimmed(); }
#define VX_CODIGO(campo, Nome)                                                                                    \
    [](const C &c) -> QVariant { return c.Provedor.Nome##ToStr(c.NFSe.campo); },                                  \
        [](C &c, const QString &v) {                                                                              \
            bool ok = false;                                                                                      \
            const auto e = c.Provedor.StrTo##Nome(ok, v.trimmed());                                               \
            if (ok)                                                                                               \
                c.NFSe.campo = e;                                                                                 \
        }

const std::vector<TCampoABRASFv2> &CamposRpsTecnos()
{
    static const std::vector<TCampoABRASFv2> campos = [] {
        constexpr auto S = TVIVoTipoCampo::tcStr;
        constexpr auto D2 = TVIVoTipoCampo::tcDe2;
        constexpr auto I = TVIVoTipoCampo::tcInt;
        const std::vector<TCampoABRASFv2> &base = CamposRpsABRASFv2();
        std::vector<TCampoABRASFv2> t;
        const auto da = [&](const QString &grupo, const QString &tag) {
            for (const TCampoABRASFv2 &c : base)
                if (c.grupo == grupo && c.tag == tag)
                    return c;
            throw vx::Error(u"Campo %1/%2 ausente do leiaute ABRASF 2.0x."_s.arg(grupo, tag));
        };
        const auto fixo = [](TCampoABRASFv2 c, int ocorrencia) {
            c.ocorrencia = nullptr;
            c.fixa = ocorrencia;
            return c;
        };
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Rps"_s || c.grupo.startsWith(u"Rps/"_s))
                t.push_back(c);
        t.push_back(da({}, u"Competencia"_s));

        const QString valores = u"Servico/tcDadosServico/Valores"_s, servico = u"Servico/tcDadosServico"_s;
        for (TCampoABRASFv2 c : base)
            if (c.grupo == u"Servico/Valores"_s) {
                c.grupo = valores;
                t.push_back(c);
            }
        t.push_back({valores, u"IbsMunicipal"_s, D2, 1, 5, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.IbsMunicipal)});
        t.push_back({valores, u"ValorIbsMunicipal"_s, D2, 1, 15, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.ValorIbsMunicipal)});
        t.push_back({valores, u"IbsEstadual"_s, D2, 1, 5, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.IbsEstadual)});
        t.push_back({valores, u"ValorIbsEstadual"_s, D2, 1, 15, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.ValorIbsEstadual)});
        t.push_back({valores, u"Cbs"_s, D2, 1, 5, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.Cbs)});
        t.push_back({valores, u"ValorCbs"_s, D2, 1, 15, nullptr, 0, {}, {}, VX_DECIMAL(IBSCBS.valores.ValorCbs)});
        const auto noServico = [&](TCampoABRASFv2 c) {
            c.grupo = servico;
            t.push_back(std::move(c));
        };
        noServico(fixo(da(u"Servico"_s, u"IssRetido"_s), 1));
        noServico(da(u"Servico"_s, u"ResponsavelRetencao"_s));
        TCampoABRASFv2 item = da(u"Servico"_s, u"ItemListaServico"_s);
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
        TCampoABRASFv2 nbs = fixo(da(u"Servico"_s, u"CodigoNbs"_s), 0);
        nbs.tag = u"CodigoNBS"_s;
        nbs.max = 30;
        noServico(nbs);
        TCampoABRASFv2 nacional = fixo(da(u"Servico"_s, u"CodigoServicoNacional"_s), 0);
        nacional.max = 30;
        noServico(nacional);

        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Prestador"_s || c.grupo == u"Tomador/IdentificacaoTomador"_s
                || (c.grupo == u"Tomador"_s && c.tag == u"RazaoSocial"_s))
                t.push_back(c);
        const QString endereco = u"Tomador/Endereco"_s;
        t.push_back(da(endereco, u"Endereco"_s));
        t.push_back({endereco, u"TipoLogradouro"_s, S, 1, 50, nullptr, 0, {}, {}, VX_TEXTO(Tomador.Endereco.TipoLogradouro)});
        // The street again: read back from "Endereco" alone.
        t.push_back({endereco, u"Logradouro"_s, S, 1, 125, &O::NrOcorrEndereco, 0, {}, {},
                     [](const C &c) -> QVariant { return c.NFSe.Tomador.Endereco.Endereco; }, [](C &, const QString &) {}});
        t.push_back(da(endereco, u"Numero"_s));
        t.push_back(da(endereco, u"Complemento"_s));
        t.push_back(da(endereco, u"Bairro"_s));
        t.push_back(da(endereco, u"CodigoMunicipio"_s));
        t.push_back(da(endereco, u"Uf"_s));
        t.push_back(da(endereco, u"CodigoPais"_s));
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == endereco && c.tag == u"Cep"_s && c.ocorrencia == &O::NrOcorrCepTomador)
                t.push_back(c);
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo == u"Tomador/Contato"_s)
                t.push_back(c);

        t.push_back({{}, u"DataFatoGerador"_s, TVIVoTipoCampo::tcDatHor, 19, 19, nullptr, 0, {}, {},
                     [](const C &c) -> QVariant { return c.NFSe.DataFatoGerador; },
                     [](C &c, const QString &v) { c.NFSe.DataFatoGerador = vx::dfe::StringToDateTimeFiscal(v.trimmed()); }});
        for (const TCampoABRASFv2 &c : base)
            if (c.grupo.startsWith(u"Intermediario"_s))
                t.push_back(c);

        const QString obra = u"ConstrucaoCivil"_s;
        t.push_back({obra, u"LocalConstrucao"_s, S, 1, 50, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.LocalConstrucao)});
        t.push_back({obra, u"CodigoObra"_s, S, 1, 15, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.CodigoObra)});
        t.push_back({obra, u"Art"_s, S, 1, 15, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Art)});
        t.push_back({obra, u"ReformaCivil"_s, I, 1, 15, nullptr, 1, {}, {},
                     [](const C &c) -> QVariant { return inteiroDoTexto(c.Provedor.SimNaoToStr(c.NFSe.ConstrucaoCivil.ReformaCivil)); },
                     [](C &c, const QString &v) {
                         bool ok = false;
                         const auto e = c.Provedor.StrToSimNao(ok, v.trimmed());
                         if (ok)
                             c.NFSe.ConstrucaoCivil.ReformaCivil = e;
                     }});
        t.push_back({obra, u"Cib"_s, I, 1, 50, nullptr, 1, {}, {}, VX_INTEIRO(ConstrucaoCivil.Cib)});
        t.push_back({obra, u"EstadoObra"_s, S, 1, 2, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Endereco.UF)});
        t.push_back({obra, u"CidadeObra"_s, S, 1, 7, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Endereco.CodigoMunicipio)});
        t.push_back({obra, u"EnderecoObra"_s, S, 1, 125, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Endereco.Endereco)});
        t.push_back({obra, u"NumeroObra"_s, I, 1, 10, nullptr, 1, {}, {}, VX_TEXTO_INTEIRO(ConstrucaoCivil.Endereco.Numero)});
        t.push_back({obra, u"BairroObra"_s, S, 1, 60, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Endereco.Bairro)});
        t.push_back({obra, u"CepObra"_s, I, 1, 8, nullptr, 1, {}, {}, VX_TEXTO_INTEIRO(ConstrucaoCivil.Endereco.CEP)});
        t.push_back({obra, u"ComplementoObra"_s, S, 1, 60, nullptr, 1, {}, {}, VX_TEXTO(ConstrucaoCivil.Endereco.Complemento)});

        t.push_back(fixo(da({}, u"RegimeEspecialTributacao"_s), 1));
        t.push_back({{}, u"NaturezaOperacao"_s, S, 1, 3, nullptr, 1, {}, {}, [](const C &c) -> QVariant { return NaturezaOperacaoToStr(c.NFSe.NaturezaOperacao); },
                     [](C &c, const QString &v) {
                         bool ok = false;
                         const auto e = StrToNaturezaOperacao(ok, v.trimmed());
                         if (ok)
                             c.NFSe.NaturezaOperacao = e;
                     }});
        t.push_back(da({}, u"OptanteSimplesNacional"_s));
        t.push_back(da({}, u"IncentivoFiscal"_s));
        t.push_back({{}, u"PercentualCargaTributaria"_s, D2, 1, 5, nullptr, 1, {}, {}, VX_DECIMAL(PercentualCargaTributaria)});
        t.push_back({{}, u"ValorCargaTributaria"_s, D2, 1, 15, nullptr, 1, {}, {}, VX_DECIMAL(ValorCargaTributaria)});
        t.push_back({{}, u"PercentualCargaTributariaMunicipal"_s, D2, 1, 5, nullptr, 1, {}, {}, VX_DECIMAL(PercentualCargaTributariaMunicipal)});
        t.push_back({{}, u"ValorCargaTributariaMunicipal"_s, D2, 1, 15, nullptr, 1, {}, {}, VX_DECIMAL(ValorCargaTributariaMunicipal)});
        t.push_back({{}, u"PercentualCargaTributariaEstadual"_s, D2, 1, 5, nullptr, 1, {}, {}, VX_DECIMAL(PercentualCargaTributariaEstadual)});
        t.push_back({{}, u"ValorCargaTributariaEstadual"_s, D2, 1, 15, nullptr, 1, {}, {}, VX_DECIMAL(ValorCargaTributariaEstadual)});
        // Line breaks become the city's marker, as in the description.
        TCampoABRASFv2 outras = fixo(da(u"Servico"_s, u"Discriminacao"_s), 1);
        outras.grupo.clear();
        outras.tag = u"OutrasInformacoes"_s;
        outras.min = 0;
        outras.max = 255;
        const auto escreveDescricao = outras.valor;
        outras.valor = [escreveDescricao](const C &c) -> QVariant {
            TNFSe copia;
            copia.Servico.Discriminacao = c.NFSe.OutrasInformacoes;
            C outro{copia, c.Provedor, c.FormatoAliq, c.DivAliq100, c.FormatoItemListaServico, c.QuebraOpcoes, c.QuebraProvedor};
            return escreveDescricao(outro);
        };
        outras.ler = [](C &c, const QString &v) { c.NFSe.OutrasInformacoes = v; };
        t.push_back(outras);
        t.push_back({{}, u"TipoNota"_s, I, 1, 3, nullptr, 1, {}, {}, VX_INTEIRO(TipoNota)});
        t.push_back({{}, u"SiglaUF"_s, S, 2, 2, nullptr, 1, {}, {}, VX_TEXTO(SiglaUF)});
        t.push_back({{}, u"IdCidade"_s, S, 7, 7, nullptr, 1, {}, {},
                     [](const C &c) -> QVariant {
                         const QString p = c.NFSe.Prestador.Endereco.CodigoMunicipio.trimmed();
                         return p.isEmpty() ? c.NFSe.Servico.CodigoMunicipio : p;
                     },
                     [](C &, const QString &) {}});
        t.push_back({{}, u"EspecieDocumento"_s, I, 1, 3, nullptr, 1, {}, {}, VX_INTEIRO(EspecieDocumento)});
        t.push_back({{}, u"SerieTalonario"_s, I, 1, 3, nullptr, 1, {}, {}, VX_INTEIRO(SerieTalonario)});
        t.push_back({{}, u"FormaPagamento"_s, I, 1, 3, nullptr, 1, {}, {}, VX_INTEIRO(FormaPagamento)});
        t.push_back({{}, u"NumeroParcelas"_s, I, 1, 3, nullptr, 1, {}, {}, VX_INTEIRO(NumeroParcelas)});
        return t;
    }();
    return campos;
}

#undef VX_TEXTO
#undef VX_DECIMAL
#undef VX_INTEIRO
#undef VX_TEXTO_INTEIRO
#undef VX_CODIGO

const std::vector<TGrupoABRASFv2> &GruposRpsTecnos()
{
    static const std::vector<TGrupoABRASFv2> grupos = [] {
        std::vector<TGrupoABRASFv2> g = GruposRpsABRASFv2();
        // No work site without its location, work code or ART, whatever its address holds.
        g.push_back({u"ConstrucaoCivil"_s, [](const TNFSe &n) {
                         const TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
                         return !(o.LocalConstrucao.trimmed().isEmpty() && o.CodigoObra.trimmed().isEmpty()
                                  && o.Art.trimmed().isEmpty());
                     }});
        return g;
    }();
    return grupos;
}

} // namespace vx::nfse
