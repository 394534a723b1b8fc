#include "fiscal/nfse/core/CamposDoIni_p.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/EscritorNFSe.h"

namespace vx::nfse::detail {

namespace {

using P = TVIVoNFSeXProvider;

// The kinds of key of the form. `g` gives the note's field, for the note
// the writer reads and for the one the reader fills:
// [](auto &n) -> auto & { return n.Tomador.RazaoSocial; }.
template <class G> CampoDoIni texto(const QString &chave, G g, const QString &padrao = {})
{
    return {chave, [g](const TNFSe &n, const P &) { return QString(g(n)); },
            [g, chave, padrao](TNFSe &n, const Leitura &l) { g(n) = l.t(chave, padrao); }, {}};
}

template <class G> CampoDoIni inteiro(const QString &chave, G g)
{
    return {chave, [g](const TNFSe &n, const P &) { return QString::number(g(n)); },
            [g, chave](TNFSe &n, const Leitura &l) { g(n) = l.i(chave); }, {}};
}

template <class G> CampoDoIni numero(const QString &chave, G g)
{
    return {chave, [g](const TNFSe &n, const P &) { return TNFSeWClass::IniNumero(g(n)); },
            [g, chave](TNFSe &n, const Leitura &l) { g(n) = l.n(chave); }, {}};
}

// A date the note does not have is written empty and read back as none.
template <class G> CampoDoIni data(const QString &chave, G g, bool comHora)
{
    return {chave,
            [g, comHora](const TNFSe &n, const P &) {
                return comHora ? TNFSeWClass::IniDataHora(g(n)) : TNFSeWClass::IniData(g(n));
            },
            [g, chave](TNFSe &n, const Leitura &l) { g(n) = l.dataI(chave); }, {}};
}

// A code of the form's own tables.
template <class G, class ParaTexto, class DoTexto>
CampoDoIni codigo(const QString &chave, G g, ParaTexto paraTexto, DoTexto doTexto, const QString &padrao = {})
{
    return {chave, [g, paraTexto](const TNFSe &n, const P &) { return paraTexto(g(n)); },
            [g, doTexto, chave, padrao](TNFSe &n, const Leitura &l) { g(n) = l.c(doTexto, chave, padrao); }, {}};
}

// A code in the city system's own table (the provider's ...ToStr and StrTo...).
template <class G, class E>
CampoDoIni doSistema(const QString &chave, G g, QString (P::*paraTexto)(E) const,
                     E (P::*doTexto)(bool &, QStringView) const, const QString &padrao = {})
{
    return {chave, [g, paraTexto](const TNFSe &n, const P &p) { return (p.*paraTexto)(g(n)); },
            [g, doTexto, chave, padrao](TNFSe &n, const Leitura &l) {
                bool ok = false;
                g(n) = (l.p().*doTexto)(ok, l.t(chave, padrao));
            },
            {}};
}

template <class G> CampoDoIni simNao(const QString &chave, G g, const QString &padrao = {})
{
    return doSistema(chave, g, &P::SimNaoToStr, &P::StrToSimNao, padrao);
}

template <class G> CampoDoIni logico(const QString &chave, G g, bool padrao)
{
    return {chave, [g](const TNFSe &n, const P &) { return g(n) ? QStringLiteral("1") : QStringLiteral("0"); },
            [g, chave, padrao](TNFSe &n, const Leitura &l) { g(n) = l.b(chave, padrao); }, {}};
}

// The lenient date: written whole or empty; an empty value keeps the
// note's date, "0" clears it.
template <class G> CampoDoIni dataBranda(const QString &chave, G g, bool comHora)
{
    return {chave,
            [g, comHora](const TNFSe &n, const P &) {
                return comHora ? TNFSeWClass::IniDataHora(g(n)) : TNFSeWClass::IniData(g(n));
            },
            [g, chave](TNFSe &n, const Leitura &l) { l.dataL(g(n), chave); }, {}};
}

CampoDoIni quando(CampoDoIni c, std::function<bool(const TNFSe &)> condicao)
{
    c.quando = std::move(condicao);
    return c;
}


} // namespace

using namespace Qt::StringLiterals;

const SecaoDoIni &SecaoDaIdentificacaoDaNFSe()
{
    static const SecaoDoIni s{
        u"IdentificacaoNFSe"_s,
        {
            // The reader tells a note from an RPS by this key before it reads.
            {u"TipoXML"_s,
             [](const TNFSe &n, const P &) { return n.tpXML == TtpXML::txmlRPS ? u"RPS"_s : u"NFSE"_s; },
             [](TNFSe &, const Leitura &) {}, {}},
            {u"Numero"_s, [](const TNFSe &n, const P &) { return n.Numero; },
             [](TNFSe &n, const Leitura &l) {
                 n.Numero = l.t(u"Numero"_s);
                 n.cNFSe = vx::dfe::GerarCodigoDFe(l.i(u"Numero"_s), 8);
             },
             {}},
            texto(u"NumeroLote"_s, [](auto &n) -> auto & { return n.NumeroLote; }),
            codigo(u"StatusNFSe"_s, [](auto &n) -> auto & { return n.SituacaoNfse; }, StatusNFSeToStr,
                   StrToStatusNFSe),
            quando(texto(u"CodigoVerificacao"_s, [](auto &n) -> auto & { return n.CodigoVerificacao; }),
                   [](const TNFSe &n) { return !n.CodigoVerificacao.isEmpty(); }),
            // The writer takes the key from the issued note's id: both read it
            // back, so the form keeps what it carried.
            {u"ID"_s, [](const TNFSe &n, const P &) { return n.infNFSe.ID; },
             [](TNFSe &n, const Leitura &l) {
                 n.InfID.ID = l.t(u"ID"_s);
                 n.infNFSe.ID = l.t(u"ID"_s);
             },
             [](const TNFSe &n) { return !n.infNFSe.ID.isEmpty(); }},
            quando(texto(u"NfseSubstituida"_s, [](auto &n) -> auto & { return n.NfseSubstituida; }),
                   [](const TNFSe &n) { return !n.NfseSubstituida.isEmpty(); }),
            quando(texto(u"NfseSubstituidora"_s, [](auto &n) -> auto & { return n.NfseSubstituidora; }),
                   [](const TNFSe &n) { return !n.NfseSubstituidora.isEmpty(); }),
            numero(u"ValorCredito"_s, [](auto &n) -> auto & { return n.ValorCredito; }),
            texto(u"ChaveAcesso"_s, [](auto &n) -> auto & { return n.ChaveAcesso; }),
            texto(u"Link"_s, [](auto &n) -> auto & { return n.Link; }),
            texto(u"DescricaoCodigoTributacaoMunicipio"_s,
                  [](auto &n) -> auto & { return n.DescricaoCodigoTributacaoMunicipio; }),
            texto(u"refNF"_s, [](auto &n) -> auto & { return n.refNF; }),
            codigo(u"TipoEmissao"_s, [](auto &n) -> auto & { return n.TipoEmissao; }, TipoEmissaoToStr,
                   StrToTipoEmissao, u"N"_s),
            codigo(u"EmpreitadaGlobal"_s, [](auto &n) -> auto & { return n.EmpreitadaGlobal; },
                   EmpreitadaGlobalToStr, StrToEmpreitadaGlobal, u"2"_s),
            texto(u"ModeloNFSe"_s, [](auto &n) -> auto & { return n.ModeloNFSe; }),
            codigo(u"Canhoto"_s, [](auto &n) -> auto & { return n.Canhoto; }, CanhotoToStr, StrToCanhoto, u"0"_s),
            quando(texto(u"Assinatura"_s, [](auto &n) -> auto & { return n.Assinatura; }),
                   [](const TNFSe &n) { return !n.Assinatura.trimmed().isEmpty(); }),
            simNao(u"Transacao"_s, [](auto &n) -> auto & { return n.Transacao; }, u"1"_s),
        }};
    return s;
}

QString umaLinha(QString s, const QString &quebra)
{
    s.replace(u"\r\n"_s, quebra);
    s.replace(u'\r', quebra);
    s.replace(u'\n', quebra);
    return s;
}

const SecaoDoIni &SecaoDaIdentificacaoDoRps()
{
    static const SecaoDoIni s{
        u"IdentificacaoRps"_s,
        {
            doSistema(u"SituacaoTrib"_s, [](auto &n) -> auto & { return n.SituacaoTrib; }, &P::SituacaoTribToStr,
                      &P::StrToSituacaoTrib, u"tp"_s),
            simNao(u"Producao"_s, [](auto &n) -> auto & { return n.Producao; }, u"1"_s),
            doSistema(u"Status"_s, [](auto &n) -> auto & { return n.StatusRps; }, &P::StatusRPSToStr,
                      &P::StrToStatusRPS, u"1"_s),
            {u"OutrasInformacoes"_s,
             [](const TNFSe &n, const P &p) { return umaLinha(n.OutrasInformacoes, p.ConfigGeral().QuebradeLinha); },
             [](TNFSe &n, const Leitura &l) { n.OutrasInformacoes = l.quebras(u"OutrasInformacoes"_s); }, {}},
            // "FIM" closes a list in this form: it is no taxation type.
            {u"TipoTributacaoRps"_s,
             [](const TNFSe &n, const P &p) { return p.TipoTributacaoRPSToStr(n.TipoTributacaoRPS); },
             [](TNFSe &n, const Leitura &l) {
                 bool ok = false;
                 if (l.tem(u"TipoTributacaoRPS"_s) && l.t(u"TipoTributacaoRPS"_s) != u"FIM"_s)
                     n.TipoTributacaoRPS = l.p().StrToTipoTributacaoRPS(ok, l.t(u"TipoTributacaoRPS"_s));
             },
             {}},
            texto(u"TipoRecolhimento"_s, [](auto &n) -> auto & { return n.TipoRecolhimento; }),
            texto(u"SeriePrestacao"_s, [](auto &n) -> auto & { return n.SeriePrestacao; }),
            texto(u"IdentificacaoRemessa"_s, [](auto &n) -> auto & { return n.IdentificacaoRemessa; }),
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.IdentificacaoRps.Numero; }, u"0"_s),
            texto(u"Serie"_s, [](auto &n) -> auto & { return n.IdentificacaoRps.Serie; }, u"0"_s),
            doSistema(u"Tipo"_s, [](auto &n) -> auto & { return n.IdentificacaoRps.Tipo; }, &P::TipoRPSToStr,
                      &P::StrToTipoRPS, u"1"_s),
            // A date the invoice does not have is written empty, never as
            // today: a form read back must not gain dates nobody set.
            dataBranda(u"DataEmissao"_s, [](auto &n) -> auto & { return n.DataEmissao; }, true),
            // Without its own date the RPS was issued with the note.
            {u"DataEmissaoRps"_s, [](const TNFSe &n, const P &) { return TNFSeWClass::IniDataHora(n.DataEmissaoRps); },
             [](TNFSe &n, const Leitura &l) {
                 if (l.t(u"DataEmissaoRps"_s).trimmed().isEmpty())
                     n.DataEmissaoRps = n.DataEmissao;
                 else
                     l.dataL(n.DataEmissaoRps, u"DataEmissaoRps"_s);
             },
             [](const TNFSe &n) { return n.DataEmissaoRps.isValid(); }},
            dataBranda(u"Competencia"_s, [](auto &n) -> auto & { return n.Competencia; }, false),
            dataBranda(u"Vencimento"_s, [](auto &n) -> auto & { return n.Vencimento; }, false),
            dataBranda(u"DataPagamento"_s, [](auto &n) -> auto & { return n.DataPagamento; }, false),
            dataBranda(u"dhRecebimento"_s, [](auto &n) -> auto & { return n.dhRecebimento; }, false),
            // Read when a form carries it; the writer has it in no section.
            {u"DataFatoGerador"_s, {}, [](TNFSe &n, const Leitura &l) { l.dataL(n.DataFatoGerador, u"DataFatoGerador"_s); },
             [](const TNFSe &) { return false; }},
            codigo(u"NaturezaOperacao"_s, [](auto &n) -> auto & { return n.NaturezaOperacao; }, NaturezaOperacaoToStr,
                   StrToNaturezaOperacao, u"0"_s),
            numero(u"PercentualCargaTributaria"_s, [](auto &n) -> auto & { return n.PercentualCargaTributaria; }),
            numero(u"ValorCargaTributaria"_s, [](auto &n) -> auto & { return n.ValorCargaTributaria; }),
            numero(u"PercentualCargaTributariaMunicipal"_s,
                   [](auto &n) -> auto & { return n.PercentualCargaTributariaMunicipal; }),
            numero(u"ValorCargaTributariaMunicipal"_s, [](auto &n) -> auto & { return n.ValorCargaTributariaMunicipal; }),
            numero(u"PercentualCargaTributariaEstadual"_s,
                   [](auto &n) -> auto & { return n.PercentualCargaTributariaEstadual; }),
            numero(u"ValorCargaTributariaEstadual"_s, [](auto &n) -> auto & { return n.ValorCargaTributariaEstadual; }),
            texto(u"verAplic"_s, [](auto &n) -> auto & { return n.verAplic; }, u"VIVoNFSeX-1.00"_s),
            codigo(u"tpEmit"_s, [](auto &n) -> auto & { return n.tpEmit; }, tpEmitToStr, StrTotpEmit, u"1"_s),
            codigo(u"RegRec"_s, [](auto &n) -> auto & { return n.RegRec; }, RegRecToStr, StrToRegRec),
            codigo(u"FrmRec"_s, [](auto &n) -> auto & { return n.FrmRec; }, FrmRecToStr, StrToFrmRec),
            texto(u"InformacoesComplementares"_s, [](auto &n) -> auto & { return n.InformacoesComplementares; }),
            inteiro(u"Situacao"_s, [](auto &n) -> auto & { return n.Situacao; }),
            texto(u"EqptoRecibo"_s, [](auto &n) -> auto & { return n.EqptoRecibo; }),
            inteiro(u"TipoNota"_s, [](auto &n) -> auto & { return n.TipoNota; }),
            texto(u"SiglaUF"_s, [](auto &n) -> auto & { return n.SiglaUF; }),
            inteiro(u"EspecieDocumento"_s, [](auto &n) -> auto & { return n.EspecieDocumento; }),
            inteiro(u"SerieTalonario"_s, [](auto &n) -> auto & { return n.SerieTalonario; }),
            inteiro(u"FormaPagamento"_s, [](auto &n) -> auto & { return n.FormaPagamento; }),
            inteiro(u"NumeroParcelas"_s, [](auto &n) -> auto & { return n.NumeroParcelas; }),
            inteiro(u"id_sis_legado"_s, [](auto &n) -> auto & { return n.id_sis_legado; }),
            simNao(u"DeducaoMateriais"_s, [](auto &n) -> auto & { return n.DeducaoMateriais; }),
        }};
    return s;
}

const SecaoDoIni &SecaoDoRpsSubstituido()
{
    static const SecaoDoIni s{
        u"RpsSubstituido"_s,
        {
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Numero; }),
            texto(u"Serie"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Serie; }),
            doSistema(u"Tipo"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Tipo; }, &P::TipoRPSToStr,
                      &P::StrToTipoRPS, u"1"_s),
        }};
    return s;
}

const SecaoDoIni &SecaoDaSubstituicao()
{
    static const SecaoDoIni s{
        u"NFSeSubstituicao"_s,
        {
            texto(u"chSubstda"_s, [](auto &n) -> auto & { return n.subst.chSubstda; }),
            codigo(u"cMotivo"_s, [](auto &n) -> auto & { return n.subst.cMotivo; }, cMotivoToStr, StrTocMotivo),
            texto(u"xMotivo"_s, [](auto &n) -> auto & { return n.subst.xMotivo; }),
        }};
    return s;
}

const SecaoDoIni &SecaoDoCancelamento()
{
    static const SecaoDoIni s{
        u"NFSeCancelamento"_s,
        {
            texto(u"MotivoCancelamento"_s, [](auto &n) -> auto & { return n.MotivoCancelamento; }),
            texto(u"JustificativaCancelamento"_s, [](auto &n) -> auto & { return n.JustificativaCancelamento; }),
            texto(u"CodigoCancelamento"_s, [](auto &n) -> auto & { return n.CodigoCancelamento; }),
            texto(u"NumeroNFSe"_s,
                  [](auto &n) -> auto & { return n.NfseCancelamento.Pedido.IdentificacaoNfse.Numero; }),
            texto(u"CNPJ"_s, [](auto &n) -> auto & { return n.NfseCancelamento.Pedido.IdentificacaoNfse.Cnpj; }),
            texto(u"InscricaoMunicipal"_s,
                  [](auto &n) -> auto & { return n.NfseCancelamento.Pedido.IdentificacaoNfse.InscricaoMunicipal; }),
            texto(u"CodigoMunicipio"_s,
                  [](auto &n) -> auto & { return n.NfseCancelamento.Pedido.IdentificacaoNfse.CodigoMunicipio; }),
            texto(u"CodCancel"_s, [](auto &n) -> auto & { return n.NfseCancelamento.Pedido.CodigoCancelamento; }),
            logico(u"Sucesso"_s, [](auto &n) -> auto & { return n.NfseCancelamento.Sucesso; }, true),
            data(u"DataHora"_s, [](auto &n) -> auto & { return n.NfseCancelamento.DataHora; }, true),
        }};
    return s;
}

const SecaoDoIni &SecaoDoPrestador()
{
    static const SecaoDoIni s{
        u"Prestador"_s,
        {
            doSistema(u"Regime"_s, [](auto &n) -> auto & { return n.RegimeEspecialTributacao; },
                      &P::RegimeEspecialTributacaoToStr, &P::StrToRegimeEspecialTributacao, u"0"_s),
            simNao(u"OptanteSN"_s, [](auto &n) -> auto & { return n.OptanteSimplesNacional; }, u"1"_s),
            codigo(u"opSimpNac"_s, [](auto &n) -> auto & { return n.OptanteSN; }, OptanteSNToStr, StrToOptanteSN,
                   u"2"_s),
            simNao(u"OptanteMEISimei"_s, [](auto &n) -> auto & { return n.OptanteMEISimei; }),
            quando(data(u"DataOptanteSimplesNacional"_s, [](auto &n) -> auto & { return n.DataOptanteSimplesNacional; },
                        true),
                   [](const TNFSe &n) { return n.DataOptanteSimplesNacional.isValid(); }),
            texto(u"crc"_s, [](auto &n) -> auto & { return n.Prestador.crc; }),
            texto(u"crc_estado"_s, [](auto &n) -> auto & { return n.Prestador.crc_estado; }),
            simNao(u"IncentivadorCultural"_s, [](auto &n) -> auto & { return n.IncentivadorCultural; }, u"1"_s),
            texto(u"CNPJ"_s, [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.CpfCnpj; }),
            texto(u"InscricaoMunicipal"_s,
                  [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.InscricaoMunicipal; }),
            // An empty value keeps the regime the note has.
            {u"RegimeApuracaoSN"_s, [](const TNFSe &n, const P &) { return RegimeApuracaoSNToStr(n.RegimeApuracaoSN); },
             [](TNFSe &n, const Leitura &l) {
                 if (!l.t(u"RegimeApuracaoSN"_s).isEmpty())
                     n.RegimeApuracaoSN = l.c(StrToRegimeApuracaoSN, u"RegimeApuracaoSN"_s);
             },
             {}},
            texto(u"InscricaoEstadual"_s,
                  [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.InscricaoEstadual; }),
            texto(u"NIF"_s, [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.Nif; }),
            codigo(u"cNaoNIF"_s, [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.cNaoNIF; },
                   NaoNIFToStr, StrToNaoNIF, u"0"_s),
            texto(u"CAEPF"_s, [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.CAEPF; }),
            doSistema(u"TipoPessoa"_s, [](auto &n) -> auto & { return n.Prestador.IdentificacaoPrestador.Tipo; },
                      &P::TipoPessoaToStr, &P::StrToTipoPessoa),
            texto(u"RazaoSocial"_s, [](auto &n) -> auto & { return n.Prestador.RazaoSocial; }),
            texto(u"NomeFantasia"_s, [](auto &n) -> auto & { return n.Prestador.NomeFantasia; }),
            texto(u"TipoLogradouro"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.TipoLogradouro; }),
            texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.Endereco; }),
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.Numero; }),
            texto(u"Complemento"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.Complemento; }),
            // A district typed in another encoding is mended as it is read.
            {u"Bairro"_s, [](const TNFSe &n, const P &) { return n.Prestador.Endereco.Bairro; },
             [](TNFSe &n, const Leitura &l) { n.Prestador.Endereco.Bairro = TNFSeRClass::RepararUtf8(l.t(u"Bairro"_s)); },
             {}},
            texto(u"CodigoMunicipio"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.CodigoMunicipio; }),
            texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.xMunicipio; }),
            texto(u"UF"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.UF; }),
            inteiro(u"CodigoPais"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.CodigoPais; }),
            texto(u"xPais"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.xPais; }),
            texto(u"CEP"_s, [](auto &n) -> auto & { return n.Prestador.Endereco.CEP; }),
            texto(u"DDD"_s, [](auto &n) -> auto & { return n.Prestador.Contato.DDD; }),
            texto(u"Telefone"_s, [](auto &n) -> auto & { return n.Prestador.Contato.Telefone; }),
            texto(u"Email"_s, [](auto &n) -> auto & { return n.Prestador.Contato.Email; }),
            texto(u"xSite"_s, [](auto &n) -> auto & { return n.Prestador.Contato.xSite; }),
            quando(texto(u"Anexo"_s, [](auto &n) -> auto & { return n.Prestador.Anexo; }),
                   [](const TNFSe &n) { return !n.Prestador.Anexo.isEmpty(); }),
            quando(numero(u"ValorReceitaBruta"_s, [](auto &n) -> auto & { return n.Prestador.ValorReceitaBruta; }),
                   [](const TNFSe &n) { return n.Prestador.ValorReceitaBruta > Decimal(); }),
            quando(data(u"DataInicioAtividade"_s, [](auto &n) -> auto & { return n.Prestador.DataInicioAtividade; },
                        false),
                   [](const TNFSe &n) { return n.Prestador.DataInicioAtividade.isValid(); }),
        }};
    return s;
}

const SecaoDoIni &SecaoDoTomador()
{
    static const SecaoDoIni s{
        u"Tomador"_s,
        {
            doSistema(u"Tipo"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.Tipo; },
                      &P::TipoPessoaToStr, &P::StrToTipoPessoa, u"1"_s),
            texto(u"CNPJCPF"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.CpfCnpj; }),
            texto(u"InscricaoMunicipal"_s,
                  [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.InscricaoMunicipal; }),
            texto(u"NIF"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.Nif; }),
            codigo(u"cNaoNIF"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.cNaoNIF; },
                   NaoNIFToStr, StrToNaoNIF, u"0"_s),
            texto(u"CAEPF"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.CAEPF; }),
            texto(u"DocEstrangeiro"_s, [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.DocEstrangeiro; }),
            texto(u"InscricaoEstadual"_s,
                  [](auto &n) -> auto & { return n.Tomador.IdentificacaoTomador.InscricaoEstadual; }),
            texto(u"RazaoSocial"_s, [](auto &n) -> auto & { return n.Tomador.RazaoSocial; }),
            texto(u"NomeFantasia"_s, [](auto &n) -> auto & { return n.Tomador.NomeFantasia; }),
            doSistema(u"EnderecoInformado"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.EnderecoInformado; },
                      &P::SimNaoOpcToStr, &P::StrToSimNaoOpc),
            texto(u"TipoLogradouro"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.TipoLogradouro; }),
            texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.Endereco; }),
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.Numero; }),
            texto(u"Complemento"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.Complemento; }),
            texto(u"Bairro"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.Bairro; }),
            texto(u"TipoBairro"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.TipoBairro; }),
            texto(u"CodigoMunicipio"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.CodigoMunicipio; }),
            texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.xMunicipio; }),
            texto(u"UF"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.UF; }),
            inteiro(u"CodigoPais"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.CodigoPais; }),
            texto(u"CEP"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.CEP; }),
            texto(u"PontoReferencia"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.PontoReferencia; }),
            texto(u"xPais"_s, [](auto &n) -> auto & { return n.Tomador.Endereco.xPais; }),
            texto(u"DDD"_s, [](auto &n) -> auto & { return n.Tomador.Contato.DDD; }),
            texto(u"TipoTelefone"_s, [](auto &n) -> auto & { return n.Tomador.Contato.TipoTelefone; }),
            texto(u"Telefone"_s, [](auto &n) -> auto & { return n.Tomador.Contato.Telefone; }),
            texto(u"Email"_s, [](auto &n) -> auto & { return n.Tomador.Contato.Email; }),
            simNao(u"AtualizaTomador"_s, [](auto &n) -> auto & { return n.Tomador.AtualizaTomador; }, u"1"_s),
            simNao(u"TomadorExterior"_s, [](auto &n) -> auto & { return n.Tomador.TomadorExterior; }, u"2"_s),
        }};
    return s;
}

const SecaoDoIni &SecaoDoIntermediario()
{
    // The address is written only when the intermediary has one.
    const auto comEndereco = [](const TNFSe &n) {
        return !n.Intermediario.Endereco.Endereco.isEmpty() || !n.Intermediario.Endereco.CEP.isEmpty();
    };
    static const SecaoDoIni s{
        u"Intermediario"_s,
        {
            texto(u"CNPJCPF"_s, [](auto &n) -> auto & { return n.Intermediario.Identificacao.CpfCnpj; }),
            texto(u"InscricaoMunicipal"_s,
                  [](auto &n) -> auto & { return n.Intermediario.Identificacao.InscricaoMunicipal; }),
            texto(u"NIF"_s, [](auto &n) -> auto & { return n.Intermediario.Identificacao.Nif; }),
            codigo(u"cNaoNIF"_s, [](auto &n) -> auto & { return n.Intermediario.Identificacao.cNaoNIF; }, NaoNIFToStr,
                   StrToNaoNIF, u"0"_s),
            texto(u"CAEPF"_s, [](auto &n) -> auto & { return n.Intermediario.Identificacao.CAEPF; }),
            texto(u"RazaoSocial"_s, [](auto &n) -> auto & { return n.Intermediario.RazaoSocial; }),
            doSistema(u"IssRetido"_s, [](auto &n) -> auto & { return n.Intermediario.IssRetido; },
                      &P::SituacaoTributariaToStr, &P::StrToSituacaoTributaria),
            quando(texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.Endereco; }),
                   comEndereco),
            quando(texto(u"Numero"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.Numero; }), comEndereco),
            quando(texto(u"Complemento"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.Complemento; }),
                   comEndereco),
            quando(texto(u"Bairro"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.Bairro; }), comEndereco),
            quando(texto(u"CodigoMunicipio"_s,
                         [](auto &n) -> auto & { return n.Intermediario.Endereco.CodigoMunicipio; }),
                   comEndereco),
            quando(texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.xMunicipio; }),
                   comEndereco),
            quando(texto(u"UF"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.UF; }), comEndereco),
            quando(inteiro(u"CodigoPais"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.CodigoPais; }),
                   comEndereco),
            quando(texto(u"CEP"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.CEP; }), comEndereco),
            quando(texto(u"xPais"_s, [](auto &n) -> auto & { return n.Intermediario.Endereco.xPais; }), comEndereco),
            texto(u"Telefone"_s, [](auto &n) -> auto & { return n.Intermediario.Contato.Telefone; }),
            texto(u"Email"_s, [](auto &n) -> auto & { return n.Intermediario.Contato.Email; }),
        }};
    return s;
}

const SecaoDoIni &SecaoDaTransportadora()
{
    static const SecaoDoIni s{
        u"Transportadora"_s,
        {
            texto(u"xNomeTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xNomeTrans; }),
            texto(u"xCpfCnpjTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xCpfCnpjTrans; }),
            texto(u"xInscEstTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xInscEstTrans; }),
            texto(u"xPlacaTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xPlacaTrans; }),
            texto(u"xEndTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xEndTrans; }),
            inteiro(u"cMunTrans"_s, [](auto &n) -> auto & { return n.Transportadora.cMunTrans; }),
            texto(u"xMunTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xMunTrans; }),
            texto(u"xUFTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xUFTrans; }),
            texto(u"xPaisTrans"_s, [](auto &n) -> auto & { return n.Transportadora.xPaisTrans; }),
            codigo(u"vTipoFreteTrans"_s, [](auto &n) -> auto & { return n.Transportadora.vTipoFreteTrans; },
                   FreteToStr, StrToFrete),
        }};
    return s;
}

const SecaoDoIni &SecaoDoComercioExterior()
{
    static const SecaoDoIni s{
        u"ComercioExterior"_s,
        {
            codigo(u"mdPrestacao"_s, [](auto &n) -> auto & { return n.Servico.comExt.mdPrestacao; }, mdPrestacaoToStr,
                   StrTomdPrestacao),
            codigo(u"vincPrest"_s, [](auto &n) -> auto & { return n.Servico.comExt.vincPrest; }, vincPrestToStr,
                   StrTovincPrest),
            inteiro(u"tpMoeda"_s, [](auto &n) -> auto & { return n.Servico.comExt.tpMoeda; }),
            numero(u"vServMoeda"_s, [](auto &n) -> auto & { return n.Servico.comExt.vServMoeda; }),
            codigo(u"mecAFComexP"_s, [](auto &n) -> auto & { return n.Servico.comExt.mecAFComexP; }, mecAFComexPToStr,
                   StrTomecAFComexP),
            codigo(u"mecAFComexT"_s, [](auto &n) -> auto & { return n.Servico.comExt.mecAFComexT; }, mecAFComexTToStr,
                   StrTomecAFComexT),
            codigo(u"movTempBens"_s, [](auto &n) -> auto & { return n.Servico.comExt.movTempBens; }, MovTempBensToStr,
                   StrToMovTempBens),
            texto(u"nDI"_s, [](auto &n) -> auto & { return n.Servico.comExt.nDI; }),
            texto(u"nRE"_s, [](auto &n) -> auto & { return n.Servico.comExt.nRE; }),
            inteiro(u"mdic"_s, [](auto &n) -> auto & { return n.Servico.comExt.mdic; }),
        },
        [](const TNFSe &n) { return n.Servico.comExt.tpMoeda != 0 || n.Servico.comExt.vServMoeda > Decimal(); }};
    return s;
}

const SecaoDoIni &SecaoDaLocacao()
{
    static const SecaoDoIni s{
        u"LocacaoSubLocacao"_s,
        {
            codigo(u"categ"_s, [](auto &n) -> auto & { return n.Servico.Locacao.categ; }, categToStr, StrTocateg),
            codigo(u"objeto"_s, [](auto &n) -> auto & { return n.Servico.Locacao.objeto; }, objetoToStr, StrToobjeto),
            texto(u"extensao"_s, [](auto &n) -> auto & { return n.Servico.Locacao.extensao; }),
            inteiro(u"nPostes"_s, [](auto &n) -> auto & { return n.Servico.Locacao.nPostes; }),
        },
        [](const TNFSe &n) { return !n.Servico.Locacao.extensao.isEmpty() || n.Servico.Locacao.nPostes > 0; }};
    return s;
}

const SecaoDoIni &SecaoDoEvento()
{
    static const SecaoDoIni s{
        u"Evento"_s,
        {
            texto(u"xNome"_s, [](auto &n) -> auto & { return n.Servico.Evento.xNome; }),
            data(u"dtIni"_s, [](auto &n) -> auto & { return n.Servico.Evento.dtIni; }, false),
            data(u"dtFim"_s, [](auto &n) -> auto & { return n.Servico.Evento.dtFim; }, false),
            texto(u"idAtvEvt"_s, [](auto &n) -> auto & { return n.Servico.Evento.idAtvEvt; }),
            texto(u"CEP"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.CEP; }),
            texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.xMunicipio; }),
            texto(u"UF"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.UF; }),
            texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.Endereco; }),
            texto(u"Complemento"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.Complemento; }),
            texto(u"Bairro"_s, [](auto &n) -> auto & { return n.Servico.Evento.Endereco.Bairro; }),
        },
        [](const TNFSe &n) {
            const TEvento &ev = n.Servico.Evento;
            return !ev.xNome.isEmpty() || ev.dtIni.isValid() || ev.dtFim.isValid();
        }};
    return s;
}

const SecaoDoIni &SecaoDaRodoviaria()
{
    static const SecaoDoIni s{
        u"Rodoviaria"_s,
        {
            codigo(u"categVeic"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.categVeic; }, categVeicToStr,
                   StrTocategVeic),
            inteiro(u"nEixos"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.nEixos; }),
            codigo(u"rodagem"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.rodagem; }, rodagemToStr,
                   StrTorodagem),
            texto(u"placa"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.placa; }),
            texto(u"sentido"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.sentido; }),
            texto(u"codAcessoPed"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.codAcessoPed; }),
            texto(u"codContrato"_s, [](auto &n) -> auto & { return n.Servico.ExplRod.codContrato; }),
        },
        [](const TNFSe &n) { return !n.Servico.ExplRod.placa.isEmpty(); }};
    return s;
}

const SecaoDoIni &SecaoDasInformacoesComplementares()
{
    static const SecaoDoIni s{
        u"InformacoesComplementares"_s,
        {
            texto(u"idDocTec"_s, [](auto &n) -> auto & { return n.Servico.infoCompl.idDocTec; }),
            texto(u"docRef"_s, [](auto &n) -> auto & { return n.Servico.infoCompl.docRef; }),
            texto(u"xInfComp"_s, [](auto &n) -> auto & { return n.Servico.infoCompl.xInfComp; }),
        },
        [](const TNFSe &n) {
            const TinfoCompl &ic = n.Servico.infoCompl;
            return !ic.idDocTec.isEmpty() || !ic.docRef.isEmpty() || !ic.xInfComp.isEmpty();
        }};
    return s;
}

const SecaoDoIni &SecaoDoTributoMunicipal()
{
    static const SecaoDoIni s{
        u"tribMun"_s,
        {
            codigo(u"tribISSQN"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.tribISSQN; },
                   tribISSQNToStr, StrTotribISSQN),
            inteiro(u"cPaisResult"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.cPaisResult; }),
            // An unknown code reads as the exemption, the first of the list.
            {u"tpBM"_s, [](const TNFSe &n, const P &) { return tpBMToStr(n.Servico.Valores.tribMun.tpBM); },
             [](TNFSe &n, const Leitura &l) {
                 const QString codigo = l.t(u"tpBM"_s);
                 TtpBM &tpBM = n.Servico.Valores.tribMun.tpBM;
                 tpBM = TtpBM::tbIsencao;
                 for (TtpBM v : {TtpBM::tbIsencao, TtpBM::tbReducaoBCperc, TtpBM::tbReducaoBCvalor, TtpBM::tbAliquota})
                     if (tpBMToStr(v) == codigo) {
                         tpBM = v;
                         break;
                     }
             },
             {}},
            texto(u"nBM"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.nBM; }),
            numero(u"vRedBCBM"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.vRedBCBM; }),
            numero(u"pRedBCBM"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.pRedBCBM; }),
            codigo(u"tpSusp"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.tpSusp; }, tpSuspToStr,
                   StrTotpSusp),
            texto(u"nProcesso"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.nProcesso; }),
            codigo(u"tpImunidade"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.tpImunidade; },
                   tpImunidadeToStr, StrTotpImunidade),
            numero(u"pAliq"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.pAliq; }),
            codigo(u"tpRetISSQN"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribMun.tpRetISSQN; },
                   tpRetISSQNToStr, StrTotpRetISSQN),
        },
        [](const TNFSe &n) {
            const TtribMun &tm = n.Servico.Valores.tribMun;
            const Decimal zero;
            return tm.pAliq > zero || tm.pRedBCBM > zero || tm.vRedBCBM > zero || tm.cPaisResult > 0;
        }};
    return s;
}

const SecaoDoIni &SecaoDoTributoFederal()
{
    static const SecaoDoIni s{
        u"tribFederal"_s,
        {
            codigo(u"CST"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.CST; }, CSTToStr, StrToCST),
            numero(u"vBCPisCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vBCPisCofins; }),
            numero(u"pAliqPis"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.pAliqPis; }),
            numero(u"pAliqCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.pAliqCofins; }),
            numero(u"vPis"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vPis; }),
            numero(u"vCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vCofins; }),
            codigo(u"tpRetPisCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.tpRetPisCofins; },
                   tpRetPisCofinsToStr, StrTotpRetPisCofins),
            numero(u"vRetCP"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vRetCP; }),
            numero(u"vRetIRRF"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vRetIRRF; }),
            numero(u"vRetCSLL"_s, [](auto &n) -> auto & { return n.Servico.Valores.tribFed.vRetCSLL; }),
        },
        // Any federal datum keeps the section: a situation without rates (CST
        // 04, 08 ...) or a withheld CSLL alone read back as no federal taxes.
        [](const TNFSe &n) {
            const TtribFed &tf = n.Servico.Valores.tribFed;
            const Decimal zero;
            return tf.CST != TCST::cstVazio || tf.pAliqPis > zero || tf.pAliqCofins > zero || tf.vRetIRRF > zero ||
                   tf.vRetCP > zero || tf.vRetCSLL > zero || tf.vBCPisCofins > zero || tf.vPis > zero ||
                   tf.vCofins > zero;
        }};
    return s;
}

const SecaoDoIni &SecaoDoTotalDeTributos()
{
    static const SecaoDoIni s{
        u"totTrib"_s,
        {
            codigo(u"indTotTrib"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.indTotTrib; },
                   indTotTribToStr, StrToindTotTrib),
            numero(u"pTotTribSN"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.pTotTribSN; }),
            numero(u"vTotTribFed"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.vTotTribFed; }),
            numero(u"vTotTribEst"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.vTotTribEst; }),
            numero(u"vTotTribMun"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.vTotTribMun; }),
            numero(u"pTotTribFed"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.pTotTribFed; }),
            numero(u"pTotTribEst"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.pTotTribEst; }),
            numero(u"pTotTribMun"_s, [](auto &n) -> auto & { return n.Servico.Valores.totTrib.pTotTribMun; }),
        }};
    return s;
}

const SecaoDoIni &SecaoDosValores()
{
    static const SecaoDoIni s{
        u"Valores"_s,
        {
            numero(u"ValorServicos"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorServicos; }),
            numero(u"ValorDeducoes"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorDeducoes; }),
            numero(u"AliquotaDeducoes"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaDeducoes; }),
            texto(u"JustificativaDeducao"_s, [](auto &n) -> auto & { return n.Servico.Valores.JustificativaDeducao; }),
            numero(u"ValorPis"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorPis; }),
            numero(u"AliquotaPis"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaPis; }),
            simNao(u"RetidoPis"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoPis; }),
            numero(u"ValorCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorCofins; }),
            numero(u"AliquotaCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaCofins; }),
            simNao(u"RetidoCofins"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoCofins; }),
            numero(u"ValorInss"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorInss; }),
            numero(u"AliquotaInss"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaInss; }),
            simNao(u"RetidoInss"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoInss; }),
            numero(u"ValorIr"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorIr; }),
            numero(u"AliquotaIr"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaIr; }),
            simNao(u"RetidoIr"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoIr; }),
            numero(u"ValorCsll"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorCsll; }),
            numero(u"AliquotaCsll"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaCsll; }),
            simNao(u"RetidoCsll"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoCsll; }),
            doSistema(u"ISSRetido"_s, [](auto &n) -> auto & { return n.Servico.Valores.IssRetido; },
                      &P::SituacaoTributariaToStr, &P::StrToSituacaoTributaria, u"0"_s),
            numero(u"AliquotaCpp"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaCpp; }),
            numero(u"ValorCpp"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorCpp; }),
            simNao(u"RetidoCpp"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetidoCpp; }),
            numero(u"valorOutrasRetencoes"_s, [](auto &n) -> auto & { return n.Servico.Valores.valorOutrasRetencoes; }),
            numero(u"OutrasRetencoes"_s, [](auto &n) -> auto & { return n.Servico.Valores.OutrasRetencoes; }),
            texto(u"DescricaoOutrasRetencoes"_s, [](auto &n) -> auto & { return n.Servico.Valores.DescricaoOutrasRetencoes; }),
            numero(u"DescontoIncondicionado"_s, [](auto &n) -> auto & { return n.Servico.Valores.DescontoIncondicionado; }),
            numero(u"DescontoCondicionado"_s, [](auto &n) -> auto & { return n.Servico.Valores.DescontoCondicionado; }),
            numero(u"OutrosDescontos"_s, [](auto &n) -> auto & { return n.Servico.Valores.OutrosDescontos; }),
            numero(u"ValorRepasse"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorRepasse; }),
            numero(u"BaseCalculo"_s, [](auto &n) -> auto & { return n.Servico.Valores.BaseCalculo; }),
            numero(u"Aliquota"_s, [](auto &n) -> auto & { return n.Servico.Valores.Aliquota; }),
            numero(u"AliquotaSN"_s, [](auto &n) -> auto & { return n.Servico.Valores.AliquotaSN; }),
            numero(u"ValorIss"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorIss; }),
            numero(u"ValorIssRetido"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorIssRetido; }),
            numero(u"ValorLiquidoNfse"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorLiquidoNfse; }),
            // A form without the invoice's total takes the services less the
            // discounts, read before it.
            {u"ValorTotalNotaFiscal"_s,
             [](const TNFSe &n, const P &) { return TNFSeWClass::IniNumero(n.Servico.Valores.ValorTotalNotaFiscal); },
             [](TNFSe &n, const Leitura &l) {
                 TValores &v = n.Servico.Valores;
                 v.ValorTotalNotaFiscal = l.n(u"ValorTotalNotaFiscal"_s);
                 if (v.ValorTotalNotaFiscal.isZero())
                     v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
             },
             {}},
            numero(u"ValorTotalTributos"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorTotalTributos; }),
            numero(u"ValorRecebido"_s, [](auto &n) -> auto & { return n.Servico.Valores.ValorRecebido; }),
            numero(u"IrrfIndenizacao"_s, [](auto &n) -> auto & { return n.Servico.Valores.IrrfIndenizacao; }),
            numero(u"RetencoesFederais"_s, [](auto &n) -> auto & { return n.Servico.Valores.RetencoesFederais; }),
            numero(u"totalAproxTrib"_s, [](auto &n) -> auto & { return n.Servico.Valores.totalAproxTrib; }),
            // Read when a form carries it; the writer has it in no section.
            {u"dsImpostos"_s, {}, [](TNFSe &n, const Leitura &l) { n.Servico.Valores.dsImpostos = l.t(u"dsImpostos"_s); },
             [](const TNFSe &) { return false; }},
        }};
    return s;
}

const SecaoDoIni &SecaoDosValoresDaNFSe()
{
    static const SecaoDoIni s{
        u"ValoresNFSe"_s,
        {
            numero(u"BaseCalculo"_s, [](auto &n) -> auto & { return n.ValoresNfse.BaseCalculo; }),
            numero(u"Aliquota"_s, [](auto &n) -> auto & { return n.ValoresNfse.Aliquota; }),
            numero(u"ValorLiquidoNfse"_s, [](auto &n) -> auto & { return n.ValoresNfse.ValorLiquidoNfse; }),
            numero(u"ValorIss"_s, [](auto &n) -> auto & { return n.ValoresNfse.ValorIss; }),
        }};
    return s;
}

bool EscreverSePresente(vx::IniFile &ini, const SecaoDoIni &secao, const TNFSe &n, const TVIVoNFSeXProvider &p,
                        QString &escrita)
{
    if (secao.presente && !secao.presente(n))
        return false;
    escrita = secao.nome;
    EscreverSecao(ini, secao, n, p);
    return true;
}

void EscreverSecao(vx::IniFile &ini, const SecaoDoIni &secao, const TNFSe &n, const TVIVoNFSeXProvider &p)
{
    for (const CampoDoIni &c : secao.campos)
        if (!c.quando || c.quando(n))
            ini.setValue(secao.nome, c.chave, c.texto(n, p));
}

void LerSecao(const SecaoDoIni &secao, TNFSe &n, const Leitura &l)
{
    for (const CampoDoIni &c : secao.campos)
        c.ler(n, l);
}

} // namespace vx::nfse::detail
