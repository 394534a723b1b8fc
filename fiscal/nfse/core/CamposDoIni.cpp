/*
 * Describes as data how an invoice maps to and from a form of named sections and keys: a key pairs
 * the code that writes it from the note with the code that reads it back. The section tables are
 * built by functions in the unnamed namespace, and FormaDaNota gathers them, in order, into one
 * table. List sections are typed on the list item instead of the note, and FormaDaNota ties them
 * to their list with a digit width and a test for its end. Those tests come from semSecao and
 * semChave, while MaximoDaLista and NomeNumerado give the limit and spelling of numbered names.
 * The tables are function-local statics, built at the first call and shared by reference. Key
 * order matters where a reader falls back on fields filled by earlier keys.
 */
#include "fiscal/nfse/core/CamposDoIni_p.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/EscritorNFSe.h"

namespace vx::nfse::detail {

using namespace campos;
using namespace Qt::StringLiterals;

// Works on its own copy of the text and turns the three kinds of line break into quebra, so
// "a\r\nb\nc" with quebra "|" gives "a|b|c". Text without breaks comes back unchanged, and an
// empty quebra joins the lines with nothing between them.
QString umaLinha(QString s, const QString &quebra)
{
    // The pair has to go first: if the lone \r and \n were replaced before it, a Windows line end
    // would count twice and "a\r\nb" would give "a||b". A quebra that itself holds "\r\n" would be
    // expanded again by the two passes below, while a lone "\n" goes through them unchanged.
    s.replace(u"\r\n"_s, quebra);
    s.replace(u'\r', quebra);
    s.replace(u'\n', quebra);
    return s;
}

namespace {

// Spaces, tabs and line breaks count as blank here, so a field holding just "  " does not open a
// section whose condition uses this test. Conditions written with a bare isEmpty() take such a
// field as filled, so swapping one test for the other changes which sections get written.
bool emBranco(const QString &s) { return s.trimmed().isEmpty(); }

// TipoXML is written from tpXML, as RPS for txmlRPS and as NFSE for every other value, and its
// reader does nothing, so this entry leaves tpXML as it was when a form is read. Keys wrapped in
// quando carry an extra test and are written when the note has the value. Entries spelled out by
// hand give that test as their fourth member, after the key, the writer and the reader.
const SecaoDoIni &SecaoDaIdentificacaoDaNFSe()
{
    // The accessors are generic lambdas that return auto &: a const note yields a const reference,
    // fit for writing the form, and a mutable note yields one the reader can assign through.
    // Without the & in the return type they would yield a copy, and a value read from the form
    // would not reach the note.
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
                 // cNFSe has no key of its own in the form. It is computed from the same key as
                 // the number each time the section is read, which replaces the value the note
                 // held before. A change to how Numero is read therefore touches both fields.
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
                 // Both ids receive the same text. The writer and its condition look at
                 // infNFSe.ID, so filling InfID.ID alone would make the key disappear from the
                 // next form written from this note.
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

// Mixes the data of the RPS with note-wide fields such as the dates and the tax load. Several keys
// are shorter than the fields they fill: Status goes to StatusRps, and Numero, Serie and Tipo go
// into IdentificacaoRps. The key Numero in the section IdentificacaoNFSe is the number of the note
// itself, so the section name is what keeps the two numbers apart.
const SecaoDoIni &SecaoDaIdentificacaoDoRps()
{
    // doSistema is given pointers to member functions as its two conversions, while codigo is
    // given free functions, so the kind of conversion decides which helper declares a field. In
    // both, the function that turns the value into the form's code comes first and the one that
    // turns the code back comes second.
    static const SecaoDoIni s{
        u"IdentificacaoRps"_s,
        {
            doSistema(u"SituacaoTrib"_s, [](auto &n) -> auto & { return n.SituacaoTrib; }, &P::SituacaoTribToStr,
                      &P::StrToSituacaoTrib, u"tp"_s),
            simNao(u"Producao"_s, [](auto &n) -> auto & { return n.Producao; }, u"1"_s),
            doSistema(u"Status"_s, [](auto &n) -> auto & { return n.StatusRps; }, &P::StatusRPSToStr,
                      &P::StrToStatusRPS, u"1"_s),
            linhas(u"OutrasInformacoes"_s, [](auto &n) -> auto & { return n.OutrasInformacoes; }),
            // "FIM" closes a list in this form: it is no taxation type.
            {u"TipoTributacaoRps"_s,
             [](const TNFSe &n, const P &p) { return p.TipoTributacaoRPSToStr(n.TipoTributacaoRPS); },
             [](TNFSe &n, const Leitura &l) {
                 // The type is replaced when the key is there and holds something other than FIM;
                 // otherwise the note keeps the type it already had. Without the test, the end
                 // mark would go to the conversion like a code, and its result would overwrite
                 // that type.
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
                 // The fallback copies n.DataEmissao, which the DataEmissao entry above has filled
                 // by then, so that entry must stay ahead of this one. A value made of spaces
                 // counts as missing. If the form carries neither date, the RPS takes whatever
                 // DataEmissao the note holds at this point.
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

// Names the RPS that this one replaces. The same three keys exist in IdentificacaoRps, but there
// they fill n.IdentificacaoRps and here n.RpsSubstituido, so an accessor copied between the two
// tables must have its target changed.
const SecaoDoIni &SecaoDoRpsSubstituido()
{
    // The last member of the braces is a condition for the section as a whole. With
    // RpsSubstituido.Numero empty nothing of it is written, even if Serie is filled. With Numero
    // "15" and no Serie the section is written, since the number alone decides.
    static const SecaoDoIni s{
        u"RpsSubstituido"_s,
        {
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Numero; }),
            texto(u"Serie"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Serie; }),
            doSistema(u"Tipo"_s, [](auto &n) -> auto & { return n.RpsSubstituido.Tipo; }, &P::TipoRPSToStr,
                      &P::StrToTipoRPS, u"1"_s),
        },
        [](const TNFSe &n) { return !n.RpsSubstituido.Numero.isEmpty(); }};
    return s;
}

// Carries the key of the replaced note and the reason for replacing it. The section depends on
// chSubstda holding something besides blanks; a reason in cMotivo or xMotivo does not open it,
// because the reason belongs to the key it accompanies.
const SecaoDoIni &SecaoDaSubstituicao()
{
    static const SecaoDoIni s{
        u"NFSeSubstituicao"_s,
        {
            texto(u"chSubstda"_s, [](auto &n) -> auto & { return n.subst.chSubstda; }),
            codigo(u"cMotivo"_s, [](auto &n) -> auto & { return n.subst.cMotivo; }, cMotivoToStr, StrTocMotivo),
            texto(u"xMotivo"_s, [](auto &n) -> auto & { return n.subst.xMotivo; }),
        },
        [](const TNFSe &n) { return !emBranco(n.subst.chSubstda); }};
    return s;
}

// Draws on two places in the note. MotivoCancelamento, JustificativaCancelamento and
// CodigoCancelamento sit on the note itself, while the remaining keys fill NfseCancelamento and
// its Pedido. Two of the keys look alike but are separate fields: CodigoCancelamento is the note's
// own, and CodCancel is the one in the Pedido, so a form may carry different values for them.
const SecaoDoIni &SecaoDoCancelamento()
{
    // Either sign of a cancellation is enough to write the section: a valid DataHora, or a reason
    // that is not blank. A cancellation with a reason but no time yet is therefore written, while
    // Sucesso or a cancellation code by itself does not open the section.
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
        },
        [](const TNFSe &n) { return n.NfseCancelamento.DataHora.isValid() || !emBranco(n.MotivoCancelamento); }};
    return s;
}

// Besides n.Prestador, this section fills fields that live on the note itself: the special regime,
// the options for the Simples and MEI regimes, the date of the option, the cultural incentive and
// RegimeApuracaoSN. It has no condition of its own. Three optional facts, the Anexo, the gross
// revenue and the start of activity, are tested key by key, and a revenue of zero is left out
// because the test asks for more than zero.
const SecaoDoIni &SecaoDoPrestador()
{
    // Two keys cross names with the fields: OptanteSN fills n.OptanteSimplesNacional, a yes or no,
    // while opSimpNac fills n.OptanteSN, a code with its own conversion. Matching key and field by
    // name would swap them, and forms would read back with the wrong option. Likewise Regime
    // stands for RegimeEspecialTributacao, and Logradouro for the Endereco member inside the
    // address.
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
                 // This guard is what sets the entry apart from the plain codigo ones. Without it
                 // the empty text would go through StrToRegimeApuracaoSN, and whatever that
                 // returned would replace the regime already on the note.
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

// Has no condition, so the section does not depend on the customer being identified. The document
// goes under CNPJCPF here, while the Prestador section uses CNPJ for the matching field, and the
// two keys cannot be exchanged without changing the form. DocEstrangeiro, NIF and CNPJCPF are
// three separate fields, and filling one does not fill another.
const SecaoDoIni &SecaoDoTomador()
{
    // Bairro is declared with plain texto, unlike the Bairro of the Prestador section, whose
    // reader passes the text through RepararUtf8. The two address blocks look the same, but
    // sharing one list between them would change how one of the districts is read.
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

// The identification, the tax retention and the contact are plain keys, while the ten address keys
// share one test, so the address is written as a block or left out as a block. Reading has no such
// link between them: a key of the address found in a form is read whether or not the others are
// there.
const SecaoDoIni &SecaoDoIntermediario()
{
    // The address is written only when the intermediary has one.
    const auto comEndereco = [](const TNFSe &n) {
        // A street or a CEP is enough for the whole block. With CEP filled and the rest empty, the
        // ten address keys are written; with just Numero and UF filled, none of them is. The test
        // looks at the raw fields, so a street made of spaces counts as present.
        return !n.Intermediario.Endereco.Endereco.isEmpty() || !n.Intermediario.Endereco.CEP.isEmpty();
    };
    // The intermediary's CpfCnpj decides over the section as a whole, before the address test
    // comes into play: with it empty, neither the name nor the address is written, however much of
    // them the note holds.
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
        },
        [](const TNFSe &n) { return !n.Intermediario.Identificacao.CpfCnpj.isEmpty(); }};
    return s;
}

// The keys repeat the field names of Transportadora exactly, with the Trans ending included. The
// section is written when xCpfCnpjTrans holds something besides blanks, so the carrier's name,
// plate or freight type does not open it without the document.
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
        },
        [](const TNFSe &n) { return !emBranco(n.Transportadora.xCpfCnpjTrans); }};
    return s;
}

// The data sits under the service, in n.Servico.comExt, although the form gives it a section of
// its own. It is written when the currency code is not 0 or the amount in that currency is above
// zero, so a currency with an amount of 0 still counts. The enumerated codes, nDI, nRE and mdic
// are left out of the test.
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

// Describes the letting of poles, cables and the like held in n.Servico.Locacao. A filled extensao
// or at least one pole opens the section: nPostes 1 with no extensao is written, while nPostes 0
// with an empty extensao is not. The codes categ and objeto do not count as a sign that the note
// has such a letting.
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

// The event's address is spread over the section's own keys, with Logradouro standing for the
// Endereco member inside Endereco. The two dates are passed to data with false, the same last
// argument the due dates use, whereas the date of cancellation is passed with true.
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
            // A name or one of the two dates is enough, so an event known just by its start date
            // is still written. The activity id and the address are not part of the test and go
            // out along with an event that passes it.
            const TEvento &ev = n.Servico.Evento;
            return !ev.xNome.isEmpty() || ev.dtIni.isValid() || ev.dtFim.isValid();
        }};
    return s;
}

// The vehicle's plate opens the section. The category, the number of axles and the contract codes
// travel with it but do not cause it to be written. The test is a bare isEmpty(), so a plate of
// spaces counts as a plate.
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

// This is the section InformacoesComplementares, filled from n.Servico.infoCompl. The section
// IdentificacaoRps has a key with the same name, which fills the text n.InformacoesComplementares
// on the note itself; the two are independent, and neither falls back on the other.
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
            // The three terms match the three keys of the section one for one, so no filled field
            // is lost when the others are empty. A key added above needs its term here as well, or
            // a note that fills just that key would be written without the section.
            const TinfoCompl &ic = n.Servico.infoCompl;
            return !ic.idDocTec.isEmpty() || !ic.docRef.isEmpty() || !ic.xInfComp.isEmpty();
        }};
    return s;
}

// The municipal side of the taxes in n.Servico.Valores.tribMun. Most codes go through a pair of
// free functions; tpBM alone has a reader written out here, which searches the known values by
// their form code.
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
                 // A reference to the note's field, so the assignments below change the note
                 // directly and nothing has to be copied back at the end.
                 TtpBM &tpBM = n.Servico.Valores.tribMun.tpBM;
                 // Set before the search, so that a code with no match, an empty one included,
                 // ends as tbIsencao and not as the value the note had. That is the opposite of
                 // RegimeApuracaoSN, where an empty value leaves the note alone.
                 tpBM = TtpBM::tbIsencao;
                 // The search compares against tpBMToStr, the same function the writer uses, so
                 // both directions rest on one set of codes. The list has to name the values by
                 // hand: one added to TtpBM but not here would be written with its code and read
                 // back as tbIsencao.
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
            // The test looks at the rate, the two reductions and the country of the result. A rate
            // of 2.5 with everything else at zero opens the section; a suspension, an immunity or
            // a process number without one of the four does not. The comparisons are strict, so a
            // negative amount does not count either.
            const TtribMun &tm = n.Servico.Valores.tribMun;
            const Decimal zero;
            return tm.pAliq > zero || tm.pRedBCBM > zero || tm.vRedBCBM > zero || tm.cPaisResult > 0;
        }};
    return s;
}

// The federal side of the taxes, held in n.Servico.Valores.tribFed. The section Valores has its
// own PIS, COFINS and CSLL keys for other fields, and nothing here copies a value from one set to
// the other, so a caller that needs both must fill both.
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
            // Nine of the ten keys above have a term here, the one without being tpRetPisCofins.
            // CST is compared with cstVazio because it is an enumeration; the others are amounts
            // and rates and must be above zero. For instance, cstVazio with a vRetCSLL of 10 and
            // zeros elsewhere is written. A key added to the section needs a term of its own.
            const TtribFed &tf = n.Servico.Valores.tribFed;
            const Decimal zero;
            return tf.CST != TCST::cstVazio || tf.pAliqPis > zero || tf.pAliqCofins > zero || tf.vRetIRRF > zero ||
                   tf.vRetCP > zero || tf.vRetCSLL > zero || tf.vBCPisCofins > zero || tf.vPis > zero ||
                   tf.vCofins > zero;
        }};
    return s;
}

// The approximate tax totals, as amounts (vTotTrib...) and as percentages (pTotTrib...) for the
// federal, state and municipal levels, with pTotTribSN apart. No amount is worked out from a
// percentage or the reverse: what the note holds in one field goes to one key. The section has no
// condition, so it does not depend on a total being filled.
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

// The money of the service, one key for each field of n.Servico.Valores that this form knows.
// Apart from ValorTotalNotaFiscal the keys just carry what the note has, so rates, bases and tax
// amounts are not checked against one another here. The section has no condition.
const SecaoDoIni &SecaoDosValores()
{
    // valorOutrasRetencoes and OutrasRetencoes are two different fields that differ by more than
    // the case of a letter, and each has its own key. AliquotaSN is likewise apart from Aliquota.
    // Joining such keys would make the value read last overwrite the first.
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
                 // The entry is written out by hand because its reader needs other fields of the
                 // same note. ValorServicos, DescontoIncondicionado and DescontoCondicionado have
                 // their keys higher in this table and are filled by now; moving this entry above
                 // them would compute the total from values of before the reading.
                 v.ValorTotalNotaFiscal = l.n(u"ValorTotalNotaFiscal"_s);
                 // A written 0 is treated like a missing key, so a total of zero in the form does
                 // not survive when the services have a value. With services of 1000, a
                 // conditional discount of 50 and an unconditional one of 30, the total becomes
                 // 920. Deductions, OutrosDescontos and withheld taxes are not taken off here.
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

// The four figures of the issued note, held in n.ValoresNfse. The section Valores uses the same
// four key names for fields of n.Servico.Valores, so what tells the two groups apart is the
// section, and a form may carry different figures in each.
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

const SecaoDoIni &SecaoDaConstrucaoCivil()
{
    // The work's code only for a work identified by its code (kind 2): the
    // CEI when it has one; its address only for a work identified by it.
    const auto comCodigo = [](const TNFSe &n) {
        // Asks for kind 2 and for at least one of the two codes. A work of kind 1 with a filled
        // CodigoObra does not write the key CodigoObra, and a work of kind 2 with neither code
        // does not write an empty one.
        const TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
        return cc.Tipo == 2 && (!cc.nCei.isEmpty() || !cc.CodigoObra.isEmpty());
    };
    const auto comEndereco = [](const TNFSe &n) {
        // Asks for kind 1 and for a street or a CEP, so it and comCodigo cannot both hold for one
        // note: the form has either the work's code or its address. The seven address keys share
        // this test and go out together.
        const TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
        return cc.Tipo == 1 && (!cc.Endereco.Endereco.isEmpty() || !cc.Endereco.CEP.isEmpty());
    };
    // nCei, the Art and the other registration keys have no test of their own, so they go with the
    // section whatever the kind of work. The kind itself is written under TipoIdentificacaoObra,
    // and a reader of the form needs it, since the tests above depend on it when the note is
    // written again.
    static const SecaoDoIni s{
        u"ConstrucaoCivil"_s,
        {
            inteiro(u"TipoIdentificacaoObra"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Tipo; }),
            {u"CodigoObra"_s,
             [](const TNFSe &n, const P &) {
                 // nCei wins over CodigoObra. With nCei "123" and CodigoObra "987" the key
                 // CodigoObra is written as 123, and reading it puts 123 in the CodigoObra field;
                 // nCei comes back through its own key below. With nCei empty the key carries 987.
                 const TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
                 return cc.nCei.isEmpty() ? cc.CodigoObra : cc.nCei;
             },
             [](TNFSe &n, const Leitura &l) { n.ConstrucaoCivil.CodigoObra = l.t(u"CodigoObra"_s); }, comCodigo},
            quando(texto(u"CEP"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.CEP; }), comEndereco),
            quando(texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.xMunicipio; }),
                   comEndereco),
            quando(texto(u"UF"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.UF; }), comEndereco),
            quando(texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.Endereco; }),
                   comEndereco),
            quando(texto(u"Numero"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.Numero; }),
                   comEndereco),
            quando(texto(u"Complemento"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.Complemento; }),
                   comEndereco),
            quando(texto(u"Bairro"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Endereco.Bairro; }),
                   comEndereco),
            texto(u"Art"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.Art; }),
            texto(u"nCei"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.nCei; }),
            texto(u"nProj"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.nProj; }),
            texto(u"nMatri"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.nMatri; }),
            texto(u"nNumeroEncapsulamento"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.nNumeroEncapsulamento; }),
            texto(u"inscImobFisc"_s, [](auto &n) -> auto & { return n.ConstrucaoCivil.inscImobFisc; }),
        },
        [](const TNFSe &n) {
            // A kind above 0 is needed along with a code, a CEI or a CEP. A kind of 3 with a
            // filled nCei opens the section, though neither the key CodigoObra nor the address is
            // written then, as those belong to kinds 2 and 1. The street is not among the signs
            // tested here, so by itself it does not open the section.
            const TDadosConstrucaoCivil &cc = n.ConstrucaoCivil;
            return (!cc.CodigoObra.isEmpty() || !cc.nCei.isEmpty() || !cc.Endereco.CEP.isEmpty()) && cc.Tipo > 0;
        }};
    return s;
}

// Describes the service and where it was done. The address of the service is not a section apart:
// its fields sit among the service's own keys, so Bairro, CEP, Numero and UF here mean the
// address, while CodigoMunicipio and CodigoPais fill the service itself.
const SecaoDoIni &SecaoDoServico()
{
    // For xPais the reader fills both the service and its address from one key, and the writer
    // takes the address's value. A note in which the two differ therefore comes back with the
    // address's country in both. Code that sets the country by hand must set it on the address for
    // it to reach the form.
    static const SecaoDoIni s{
        u"Servico"_s,
        {
            texto(u"ItemListaServico"_s, [](auto &n) -> auto & { return n.Servico.ItemListaServico; }),
            texto(u"xItemListaServico"_s, [](auto &n) -> auto & { return n.Servico.xItemListaServico; }),
            texto(u"CodigoCnae"_s, [](auto &n) -> auto & { return n.Servico.CodigoCnae; }),
            texto(u"CodigoTributacaoMunicipio"_s, [](auto &n) -> auto & { return n.Servico.CodigoTributacaoMunicipio; }),
            texto(u"xCodigoTributacaoMunicipio"_s,
                  [](auto &n) -> auto & { return n.Servico.xCodigoTributacaoMunicipio; }),
            linhas(u"Discriminacao"_s, [](auto &n) -> auto & { return n.Servico.Discriminacao; }),
            linhas(u"Descricao"_s, [](auto &n) -> auto & { return n.Servico.Descricao; }),
            texto(u"CodigoMunicipio"_s, [](auto &n) -> auto & { return n.Servico.CodigoMunicipio; }),
            inteiro(u"CodigoPais"_s, [](auto &n) -> auto & { return n.Servico.CodigoPais; }),
            doSistema(u"ExigibilidadeISS"_s, [](auto &n) -> auto & { return n.Servico.ExigibilidadeISS; },
                      &P::ExigibilidadeISSToStr, &P::StrToExigibilidadeISS, u"1"_s),
            texto(u"IdentifNaoExigibilidade"_s, [](auto &n) -> auto & { return n.Servico.IdentifNaoExigibilidade; }),
            inteiro(u"MunicipioIncidencia"_s, [](auto &n) -> auto & { return n.Servico.MunicipioIncidencia; }),
            texto(u"xMunicipioIncidencia"_s, [](auto &n) -> auto & { return n.Servico.xMunicipioIncidencia; }),
            texto(u"NumeroProcesso"_s, [](auto &n) -> auto & { return n.Servico.NumeroProcesso; }),
            texto(u"MunicipioPrestacaoServico"_s, [](auto &n) -> auto & { return n.Servico.MunicipioPrestacaoServico; }),
            texto(u"UFPrestacao"_s, [](auto &n) -> auto & { return n.Servico.UFPrestacao; }),
            doSistema(u"ResponsavelRetencao"_s, [](auto &n) -> auto & { return n.Servico.ResponsavelRetencao; },
                      &P::ResponsavelRetencaoToStr, &P::StrToResponsavelRetencao),
            codigo(u"TipoLancamento"_s, [](auto &n) -> auto & { return n.Servico.TipoLancamento; },
                   TipoLancamentoToStr, StrToTipoLancamento, u"P"_s),
            numero(u"ValorTotalRecebido"_s, [](auto &n) -> auto & { return n.Servico.ValorTotalRecebido; }),
            codigo(u"Operacao"_s, [](auto &n) -> auto & { return n.Servico.Operacao; }, OperacaoToStr, StrToOperacao),
            doSistema(u"Tributacao"_s, [](auto &n) -> auto & { return n.Servico.Tributacao; }, &P::TributacaoToStr,
                      &P::StrToTributacao),
            texto(u"CodigoNBS"_s, [](auto &n) -> auto & { return n.Servico.CodigoNBS; }),
            texto(u"CodigoInterContr"_s, [](auto &n) -> auto & { return n.Servico.CodigoInterContr; }),
            texto(u"CFPS"_s, [](auto &n) -> auto & { return n.Servico.CFPS; }),
            texto(u"Bairro"_s, [](auto &n) -> auto & { return n.Servico.Endereco.Bairro; }),
            texto(u"CEP"_s, [](auto &n) -> auto & { return n.Servico.Endereco.CEP; }),
            texto(u"xMunicipio"_s, [](auto &n) -> auto & { return n.Servico.Endereco.xMunicipio; }),
            texto(u"Complemento"_s, [](auto &n) -> auto & { return n.Servico.Endereco.Complemento; }),
            texto(u"Logradouro"_s, [](auto &n) -> auto & { return n.Servico.Endereco.Endereco; }),
            texto(u"Numero"_s, [](auto &n) -> auto & { return n.Servico.Endereco.Numero; }),
            // The country of the service and of its address are one key.
            {u"xPais"_s, [](const TNFSe &n, const P &) { return n.Servico.Endereco.xPais; },
             [](TNFSe &n, const Leitura &l) { n.Servico.xPais = n.Servico.Endereco.xPais = l.t(u"xPais"_s); }, {}},
            texto(u"UF"_s, [](auto &n) -> auto & { return n.Servico.Endereco.UF; }),
            numero(u"ValorCargaTributaria"_s, [](auto &n) -> auto & { return n.Servico.ValorCargaTributaria; }),
            numero(u"PercentualCargaTributaria"_s, [](auto &n) -> auto & { return n.Servico.PercentualCargaTributaria; }),
            texto(u"FonteCargaTributaria"_s, [](auto &n) -> auto & { return n.Servico.FonteCargaTributaria; }),
            codigo(u"LocalPrestacao"_s, [](auto &n) -> auto & { return n.Servico.LocalPrestacao; },
                   LocalPrestacaoToStr, StrToLocalPrestacao, u"1"_s),
            logico(u"PrestadoEmViasPublicas"_s, [](auto &n) -> auto & { return n.Servico.PrestadoEmViasPublicas; },
                   true),
            texto(u"InfAdicional"_s, [](auto &n) -> auto & { return n.Servico.InfAdicional; }),
            texto(u"xFormaPagamento"_s, [](auto &n) -> auto & { return n.Servico.xFormaPagamento; }),
            texto(u"cClassTrib"_s, [](auto &n) -> auto & { return n.Servico.cClassTrib; }),
            texto(u"INDOP"_s, [](auto &n) -> auto & { return n.Servico.INDOP; }),
        }};
    return s;
}

// ---- The lists of the note ------------------------------------------------------------------

const Secao<TDeducaoCollectionItem> &SecaoDaDeducao()
{
    // The accessors take a deduction and not the note, so this section can describe one item at a
    // time; FormaDaNota joins it to n.Servico.Deducao. ValorDeduzir is also the key that
    // FormaDaNota uses to tell where the list ends, so renaming it here without changing it there
    // would make the list end at its first item.
    static const Secao<TDeducaoCollectionItem> s{
        u"Deducoes"_s,
        {
            doSistema(u"DeducaoPor"_s, [](auto &d) -> auto & { return d.DeducaoPor; }, &P::DeducaoPorToStr,
                      &P::StrToDeducaoPor),
            doSistema(u"TipoDeducao"_s, [](auto &d) -> auto & { return d.TipoDeducao; }, &P::TipoDeducaoToStr,
                      &P::StrToTipoDeducao),
            texto(u"CpfCnpjReferencia"_s, [](auto &d) -> auto & { return d.CpfCnpjReferencia; }),
            texto(u"NumeroNFReferencia"_s, [](auto &d) -> auto & { return d.NumeroNFReferencia; }),
            numero(u"ValorTotalReferencia"_s, [](auto &d) -> auto & { return d.ValorTotalReferencia; }),
            numero(u"PercentualDeduzir"_s, [](auto &d) -> auto & { return d.PercentualDeduzir; }),
            numero(u"ValorDeduzir"_s, [](auto &d) -> auto & { return d.ValorDeduzir; }),
        }};
    return s;
}

// One room of a lodging service; the rooms hang directly on the note, in n.Quartos. The reading of
// the list relies on CodigoInternoQuarto being in the form, so the key must stay free of a test
// that could leave it out.
const Secao<TQuartoCollectionItem> &SecaoDoQuarto()
{
    static const Secao<TQuartoCollectionItem> s{
        u"Quartos"_s,
        {
            inteiro(u"CodigoInternoQuarto"_s, [](auto &q) -> auto & { return q.CodigoInternoQuarto; }),
            inteiro(u"QtdHospedes"_s, [](auto &q) -> auto & { return q.QtdHospedes; }),
            data(u"CheckIn"_s, [](auto &q) -> auto & { return q.CheckIn; }, true),
            inteiro(u"QtdDiarias"_s, [](auto &q) -> auto & { return q.QtdDiarias; }),
            numero(u"ValorDiaria"_s, [](auto &q) -> auto & { return q.ValorDiaria; }),
        }};
    return s;
}

// One copy address for each numbered section, with a single key. The list in FormaDaNota ends at
// the first section that does not exist, not at an empty emailCC, so a blank address between two
// filled ones does not hide the second.
const Secao<TemailCollectionItem> &SecaoDoEmail()
{
    static const Secao<TemailCollectionItem> s{
        u"Email"_s, {texto(u"emailCC"_s, [](auto &e) -> auto & { return e.emailCC; })}};
    return s;
}

// A free pair of title and description. As with the e-mails, the list ends where the section is
// missing, so an item with an empty Titulo or Descricao is still read and the ones after it are
// not lost.
const Secao<TGenericosCollectionItem> &SecaoDoGenerico()
{
    static const Secao<TGenericosCollectionItem> s{
        u"Genericos"_s,
        {
            texto(u"Titulo"_s, [](auto &g) -> auto & { return g.Titulo; }),
            texto(u"Descricao"_s, [](auto &g) -> auto & { return g.Descricao; }),
        }};
    return s;
}

// One tax of the service, kept in n.Servico.Imposto. Codigo is read as a whole number, so leading
// zeros in the form are not part of what the note keeps. The list is closed through Valor, so an
// item with no Valor in the form ends the reading there.
const Secao<TImpostoCollectionItem> &SecaoDoImposto()
{
    static const Secao<TImpostoCollectionItem> s{
        u"Impostos"_s,
        {
            inteiro(u"Codigo"_s, [](auto &i) -> auto & { return i.Codigo; }),
            texto(u"Descricao"_s, [](auto &i) -> auto & { return i.Descricao; }),
            numero(u"Aliquota"_s, [](auto &i) -> auto & { return i.Aliquota; }),
            numero(u"Valor"_s, [](auto &i) -> auto & { return i.Valor; }),
        }};
    return s;
}

// One expense of the note. The item number nItemDesp is text in its own key and independent of the
// number in the section's name, so renumbering the sections does not change it. The amount vDesp
// serves as the key that tells the end of the list.
const Secao<TDespesaCollectionItem> &SecaoDaDespesa()
{
    static const Secao<TDespesaCollectionItem> s{
        u"Despesas"_s,
        {
            texto(u"nItemDesp"_s, [](auto &d) -> auto & { return d.nItemDesp; }),
            texto(u"xDesp"_s, [](auto &d) -> auto & { return d.xDesp; }),
            data(u"dDesp"_s, [](auto &d) -> auto & { return d.dDesp; }, true),
            numero(u"vDesp"_s, [](auto &d) -> auto & { return d.vDesp; }),
        }};
    return s;
}

// One item of the service, the first of three sections that describe the same
// TItemServicoCollectionItem. Key and field spellings differ in places: CodServico fills CodServ,
// codLCServico fills CodLCServ and ValorIss fills ValorISS. The form's spelling is the one already
// in use by forms, so a change belongs on the field's side.
const Secao<TItemServicoCollectionItem> &SecaoDoItem()
{
    // Nothing is computed among the item's figures: ValorTotal is not derived from Quantidade and
    // ValorUnitario, nor a tax from its base and rate. A caller that fills an item has to set them
    // consistently, since the form carries them as they are. Descricao goes through linhas, not
    // texto, the helper also used for the service's Discriminacao.
    static const Secao<TItemServicoCollectionItem> s{
        u"Itens"_s,
        {
            linhas(u"Descricao"_s, [](auto &i) -> auto & { return i.Descricao; }),
            texto(u"CodServico"_s, [](auto &i) -> auto & { return i.CodServ; }),
            texto(u"codLCServico"_s, [](auto &i) -> auto & { return i.CodLCServ; }),
            texto(u"CodigoCnae"_s, [](auto &i) -> auto & { return i.CodigoCnae; }),
            texto(u"ItemListaServico"_s, [](auto &i) -> auto & { return i.ItemListaServico; }),
            texto(u"xItemListaServico"_s, [](auto &i) -> auto & { return i.xItemListaServico; }),
            numero(u"Quantidade"_s, [](auto &i) -> auto & { return i.Quantidade; }),
            numero(u"ValorUnitario"_s, [](auto &i) -> auto & { return i.ValorUnitario; }),
            numero(u"QtdeDiaria"_s, [](auto &i) -> auto & { return i.QtdeDiaria; }),
            numero(u"ValorTaxaTurismo"_s, [](auto &i) -> auto & { return i.ValorTaxaTurismo; }),
            numero(u"ValorDeducoes"_s, [](auto &i) -> auto & { return i.ValorDeducoes; }),
            texto(u"xJustDeducao"_s, [](auto &i) -> auto & { return i.xJustDeducao; }),
            numero(u"AliqReducao"_s, [](auto &i) -> auto & { return i.AliqReducao; }),
            numero(u"ValorReducao"_s, [](auto &i) -> auto & { return i.ValorReducao; }),
            numero(u"ValorIss"_s, [](auto &i) -> auto & { return i.ValorISS; }),
            numero(u"Aliquota"_s, [](auto &i) -> auto & { return i.Aliquota; }),
            numero(u"BaseCalculo"_s, [](auto &i) -> auto & { return i.BaseCalculo; }),
            numero(u"DescontoIncondicionado"_s, [](auto &i) -> auto & { return i.DescontoIncondicionado; }),
            numero(u"DescontoCondicionado"_s, [](auto &i) -> auto & { return i.DescontoCondicionado; }),
            numero(u"ValorTotal"_s, [](auto &i) -> auto & { return i.ValorTotal; }),
            simNao(u"Tributavel"_s, [](auto &i) -> auto & { return i.Tributavel; }, u"1"_s),
            codigo(u"TipoUnidade"_s, [](auto &i) -> auto & { return i.TipoUnidade; }, UnidadeToStr, StrToUnidade,
                   u"2"_s),
            texto(u"Unidade"_s, [](auto &i) -> auto & { return i.Unidade; }),
            numero(u"ValorISSRetido"_s, [](auto &i) -> auto & { return i.ValorISSRetido; }),
            numero(u"AliqISSST"_s, [](auto &i) -> auto & { return i.AliqISSST; }),
            numero(u"ValorISSST"_s, [](auto &i) -> auto & { return i.ValorISSST; }),
            numero(u"ValorBCCSLL"_s, [](auto &i) -> auto & { return i.ValorBCCSLL; }),
            numero(u"AliqRetCSLL"_s, [](auto &i) -> auto & { return i.AliqRetCSLL; }),
            numero(u"ValorCSLL"_s, [](auto &i) -> auto & { return i.ValorCSLL; }),
            numero(u"ValorBCPIS"_s, [](auto &i) -> auto & { return i.ValorBCPIS; }),
            numero(u"AliqRetPIS"_s, [](auto &i) -> auto & { return i.AliqRetPIS; }),
            numero(u"ValorPIS"_s, [](auto &i) -> auto & { return i.ValorPIS; }),
            numero(u"ValorBCCOFINS"_s, [](auto &i) -> auto & { return i.ValorBCCOFINS; }),
            numero(u"AliqRetCOFINS"_s, [](auto &i) -> auto & { return i.AliqRetCOFINS; }),
            numero(u"ValorCOFINS"_s, [](auto &i) -> auto & { return i.ValorCOFINS; }),
            numero(u"ValorBCINSS"_s, [](auto &i) -> auto & { return i.ValorBCINSS; }),
            numero(u"AliqRetINSS"_s, [](auto &i) -> auto & { return i.AliqRetINSS; }),
            numero(u"ValorINSS"_s, [](auto &i) -> auto & { return i.ValorINSS; }),
            numero(u"ValorBCRetIRRF"_s, [](auto &i) -> auto & { return i.ValorBCRetIRRF; }),
            numero(u"AliqRetIRRF"_s, [](auto &i) -> auto & { return i.AliqRetIRRF; }),
            numero(u"ValorIRRF"_s, [](auto &i) -> auto & { return i.ValorIRRF; }),
            simNao(u"TribMunPrestador"_s, [](auto &i) -> auto & { return i.TribMunPrestador; }, u"1"_s),
            texto(u"CodMunPrestacao"_s, [](auto &i) -> auto & { return i.CodMunPrestacao; }),
            inteiro(u"SituacaoTributaria"_s, [](auto &i) -> auto & { return i.SituacaoTributaria; }),
            texto(u"CodCNO"_s, [](auto &i) -> auto & { return i.CodCNO; }),
            numero(u"ValorTributavel"_s, [](auto &i) -> auto & { return i.ValorTributavel; }),
            texto(u"idCnae"_s, [](auto &i) -> auto & { return i.idCnae; }),
            numero(u"totalAproxTribServ"_s, [](auto &i) -> auto & { return i.totalAproxTribServ; }),
        }};
    return s;
}

// Typed on the service item although it shows just its DadosDeducao, because the sections of one
// list have to share the item type. That lets FormaDaNota list it beside SecaoDoItem, and its
// values land in the item the first section describes. It has no condition, so it does not depend
// on the item having a deduction.
const Secao<TItemServicoCollectionItem> &SecaoDaDeducaoDoItem()
{
    static const Secao<TItemServicoCollectionItem> s{
        u"DadosDeducao"_s,
        {
            doSistema(u"TipoDeducao"_s, [](auto &i) -> auto & { return i.DadosDeducao.TipoDeducao; },
                      &P::TipoDeducaoToStr, &P::StrToTipoDeducao),
            texto(u"CpfCnpj"_s, [](auto &i) -> auto & { return i.DadosDeducao.CpfCnpj; }),
            texto(u"NumeroNotaFiscalReferencia"_s,
                  [](auto &i) -> auto & { return i.DadosDeducao.NumeroNotaFiscalReferencia; }),
            numero(u"ValorTotalNotaFiscal"_s, [](auto &i) -> auto & { return i.DadosDeducao.ValorTotalNotaFiscal; }),
            numero(u"PercentualADeduzir"_s, [](auto &i) -> auto & { return i.DadosDeducao.PercentualADeduzir; }),
            numero(u"ValorADeduzir"_s, [](auto &i) -> auto & { return i.DadosDeducao.ValorADeduzir; }),
        }};
    return s;
}

// The form has always named this section so; files already written keep it.
const Secao<TItemServicoCollectionItem> &SecaoDoParceiroDoItem()
{
    // The key names keep their usual spelling; the section name is the one that differs from the
    // field DadosProfissionalParceiro. It also works on the service item, so the partner is read
    // into the item it belongs to and not into a list of partners.
    static const Secao<TItemServicoCollectionItem> s{
        u"DadosProssionalParceiro"_s,
        {
            texto(u"CpfCnpj"_s,
                  [](auto &i) -> auto & { return i.DadosProfissionalParceiro.IdentificacaoParceiro.CpfCnpj; }),
            texto(u"InscricaoMunicipal"_s,
                  [](auto &i) -> auto & { return i.DadosProfissionalParceiro.IdentificacaoParceiro.InscricaoMunicipal; }),
            texto(u"RazaoSocial"_s, [](auto &i) -> auto & { return i.DadosProfissionalParceiro.RazaoSocial; }),
            numero(u"PercentualProfissionalParceiro"_s,
                   [](auto &i) -> auto & { return i.DadosProfissionalParceiro.PercentualProfissionalParceiro; }),
        }};
    return s;
}

// One document that supports a deduction, kept in n.Servico.Valores.DocDeducao. It is apart from
// the section Deducoes, which describes n.Servico.Deducao, and the two lists are neither merged
// nor checked against each other.
const Secao<TDocDeducaoCollectionItem> &SecaoDoDocumentoDeDeducao()
{
    // The item's nested records NFSeMun and NFNFS are laid flat among its own keys. No condition
    // chooses between the ways of identifying a document, so an item that has chNFSe filled has
    // the other identification keys described as well, with whatever its fields hold.
    static const Secao<TDocDeducaoCollectionItem> s{
        u"DocumentosDeducoes"_s,
        {
            texto(u"chNFSe"_s, [](auto &d) -> auto & { return d.chNFSe; }),
            texto(u"chNFe"_s, [](auto &d) -> auto & { return d.chNFe; }),
            texto(u"nDoc"_s, [](auto &d) -> auto & { return d.nDoc; }),
            codigo(u"tpDedRed"_s, [](auto &d) -> auto & { return d.tpDedRed; }, tpDedRedToStr, StrTotpDedRed),
            texto(u"xDescOutDed"_s, [](auto &d) -> auto & { return d.xDescOutDed; }),
            data(u"dtEmiDoc"_s, [](auto &d) -> auto & { return d.dtEmiDoc; }, false),
            numero(u"vDedutivelRedutivel"_s, [](auto &d) -> auto & { return d.vDedutivelRedutivel; }),
            numero(u"vDeducaoReducao"_s, [](auto &d) -> auto & { return d.vDeducaoReducao; }),
            texto(u"cMunNFSeMun"_s, [](auto &d) -> auto & { return d.NFSeMun.cMunNFSeMun; }),
            texto(u"nNFSeMun"_s, [](auto &d) -> auto & { return d.NFSeMun.nNFSeMun; }),
            texto(u"cVerifNFSeMun"_s, [](auto &d) -> auto & { return d.NFSeMun.cVerifNFSeMun; }),
            texto(u"nNFS"_s, [](auto &d) -> auto & { return d.NFNFS.nNFS; }),
            texto(u"modNFS"_s, [](auto &d) -> auto & { return d.NFNFS.modNFS; }),
            texto(u"serieNFS"_s, [](auto &d) -> auto & { return d.NFNFS.serieNFS; }),
        }};
    return s;
}

// "CAEEPF" is the key the form has always carried the CAEPF under.
const Secao<TDocDeducaoCollectionItem> &SecaoDoFornecedorDoDocumento()
{
    // The supplier of the same document that DocumentosDeducoes describes. Its condition is asked
    // of the item, not of the note, so in one list some documents can have this section and others
    // not. With an empty CpfCnpj the supplier's address and contact stay out too.
    static const Secao<TDocDeducaoCollectionItem> s{
        u"DocumentosDeducoesFornecedor"_s,
        {
            texto(u"CNPJCPF"_s, [](auto &d) -> auto & { return d.fornec.Identificacao.CpfCnpj; }),
            texto(u"InscricaoMunicipal"_s, [](auto &d) -> auto & { return d.fornec.Identificacao.InscricaoMunicipal; }),
            texto(u"NIF"_s, [](auto &d) -> auto & { return d.fornec.Identificacao.Nif; }),
            codigo(u"cNaoNIF"_s, [](auto &d) -> auto & { return d.fornec.Identificacao.cNaoNIF; }, NaoNIFToStr,
                   StrToNaoNIF, u"0"_s),
            texto(u"CAEEPF"_s, [](auto &d) -> auto & { return d.fornec.Identificacao.CAEPF; }),
            texto(u"Logradouro"_s, [](auto &d) -> auto & { return d.fornec.Endereco.Endereco; }),
            texto(u"Numero"_s, [](auto &d) -> auto & { return d.fornec.Endereco.Numero; }),
            texto(u"Complemento"_s, [](auto &d) -> auto & { return d.fornec.Endereco.Complemento; }),
            texto(u"Bairro"_s, [](auto &d) -> auto & { return d.fornec.Endereco.Bairro; }),
            texto(u"CEP"_s, [](auto &d) -> auto & { return d.fornec.Endereco.CEP; }),
            texto(u"xMunicipio"_s, [](auto &d) -> auto & { return d.fornec.Endereco.xMunicipio; }),
            texto(u"UF"_s, [](auto &d) -> auto & { return d.fornec.Endereco.UF; }),
            texto(u"Telefone"_s, [](auto &d) -> auto & { return d.fornec.Contato.Telefone; }),
            texto(u"Email"_s, [](auto &d) -> auto & { return d.fornec.Contato.Email; }),
        },
        [](const TDocDeducaoCollectionItem &d) { return !d.fornec.Identificacao.CpfCnpj.isEmpty(); }};
    return s;
}

// ---- The payment -------------------------------------------------------------------------------

const SecaoDoIni &SecaoDaCondicaoDePagamento()
{
    // The due date and what goes with it only when the note has one.
    const auto comVencimento = [](const TNFSe &n) { return n.CondicaoPagamento.DataVencimento.isValid(); };
    // Two levels of tests apply. QtdParcela above 0 lets the section out; within it the due date,
    // the instruction, the due code and the creation date go out when DataVencimento is valid.
    // With QtdParcela 2 and no due date, the form has the count and the Condicao but none of those
    // four.
    static const SecaoDoIni s{
        u"CondicaoPagamento"_s,
        {
            inteiro(u"QtdParcela"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.QtdParcela; }),
            doSistema(u"Condicao"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.Condicao; },
                      &P::CondicaoPagToStr, &P::StrToCondicaoPag, u"A_VISTA"_s),
            // An absent due date stays absent: the form read back must not
            // gain a date nobody set.
            quando(data(u"DataVencimento"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.DataVencimento; },
                        false),
                   comVencimento),
            quando(texto(u"InstrucaoPagamento"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.InstrucaoPagamento; }),
                   comVencimento),
            quando(inteiro(u"CodigoVencimento"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.CodigoVencimento; }),
                   comVencimento),
            quando(data(u"DataCriacao"_s, [](auto &n) -> auto & { return n.CondicaoPagamento.DataCriacao; }, true),
                   comVencimento),
        },
        // The issuing body and the instalments are written whatever the count
        // of instalments says: a note whose count was left at 0 kept neither
        // in its form, and read back without them.
        [](const TNFSe &n) { return n.CondicaoPagamento.QtdParcela > 0; }};
    return s;
}

// The body that issued the note, opened by a UF that is not blank. The municipality's code
// accompanies the UF and does not open the section. Its test looks at OrgaoGerador alone and has
// no link to the count of instalments.
const SecaoDoIni &SecaoDoOrgaoGerador()
{
    static const SecaoDoIni s{
        u"OrgaoGerador"_s,
        {
            texto(u"CodigoMunicipio"_s, [](auto &n) -> auto & { return n.OrgaoGerador.CodigoMunicipio; }),
            texto(u"UF"_s, [](auto &n) -> auto & { return n.OrgaoGerador.Uf; }),
        },
        [](const TNFSe &n) { return !emBranco(n.OrgaoGerador.Uf); }};
    return s;
}

// One instalment, with its own due date and payment condition, separate from the ones in
// CondicaoPagamento. The number in Parcela is text and also marks the end of the list, but an
// empty one does not end it, so an instalment without a number is kept.
const Secao<TParcelasCollectionItem> &SecaoDaParcela()
{
    static const Secao<TParcelasCollectionItem> s{
        u"Parcelas"_s,
        {
            texto(u"Parcela"_s, [](auto &p) -> auto & { return p.Parcela; }),
            data(u"DataVencimento"_s, [](auto &p) -> auto & { return p.DataVencimento; }, false),
            numero(u"Valor"_s, [](auto &p) -> auto & { return p.Valor; }),
            doSistema(u"Condicao"_s, [](auto &p) -> auto & { return p.Condicao; }, &P::CondicaoPagToStr,
                      &P::StrToCondicaoPag),
        }};
    return s;
}

} // namespace

// The order here is the order of the form. The first call runs the section functions above and
// keeps the result for later calls, so the table costs its construction once; a caller gets a
// const reference and must not expect a table of its own. A section function that is not listed
// here has no part in the form.
const FormaDoIni<TNFSe> &FormaDaNota()
{
    // A list gives the width of its number, an accessor to the container, the sections that
    // describe one item, and the test for its end. The width bounds the list: 3 digits leave room
    // for 999 items, 2 for 99 and 1 for 9. A key named in semChave must exist in the first of the
    // item's sections and be written without a test, or a filled list would look finished at that
    // item.
    static const FormaDoIni<TNFSe> forma{
        // The note's identification and what replaces or cancels it.
        secao(SecaoDaIdentificacaoDaNFSe()),
        secao(SecaoDaIdentificacaoDoRps()),
        secao(SecaoDoRpsSubstituido()),
        secao(SecaoDaSubstituicao()),
        secao(SecaoDoCancelamento()),
        // The people of the note and the construction work.
        secao(SecaoDoPrestador()),
        secao(SecaoDoTomador()),
        secao(SecaoDoIntermediario()),
        secao(SecaoDaTransportadora()),
        secao(SecaoDaConstrucaoCivil()),
        // The service and its lists.
        secao(SecaoDoServico()),
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Servico.Deducao; }, {SecaoDaDeducao()},
                     semChave(u"ValorDeduzir"_s)),
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Quartos; }, {SecaoDoQuarto()},
                     semChave(u"CodigoInternoQuarto"_s)),
        lista<TNFSe>(1, [](auto &n) -> auto & { return n.email; }, {SecaoDoEmail()}, semSecao),
        lista<TNFSe>(1, [](auto &n) -> auto & { return n.Genericos; }, {SecaoDoGenerico()}, semSecao),
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Servico.Imposto; }, {SecaoDoImposto()},
                     semChave(u"Valor"_s)),
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Despesa; }, {SecaoDaDespesa()}, semChave(u"vDesp"_s)),
        // An item without a description is still an item.
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Servico.ItemServico; },
                     {SecaoDoItem(), SecaoDaDeducaoDoItem(), SecaoDoParceiroDoItem()},
                     semChave(u"Descricao"_s, false)),
        // The sections of the national DPS, read back so that a note goes
        // through its form whole.
        secao(SecaoDoComercioExterior()),
        secao(SecaoDaLocacao()),
        secao(SecaoDoEvento()),
        secao(SecaoDaRodoviaria()),
        secao(SecaoDasInformacoesComplementares()),
        // The values and taxes.
        secao(SecaoDosValores()),
        secao(SecaoDosValoresDaNFSe()),
        lista<TNFSe>(3, [](auto &n) -> auto & { return n.Servico.Valores.DocDeducao; },
                     {SecaoDoDocumentoDeDeducao(), SecaoDoFornecedorDoDocumento()}, semSecao),
        secao(SecaoDoTributoMunicipal()),
        secao(SecaoDoTributoFederal()),
        secao(SecaoDoTotalDeTributos()),
        // The payment.
        secao(SecaoDaCondicaoDePagamento()),
        secao(SecaoDoOrgaoGerador()),
        lista<TNFSe>(2, [](auto &n) -> auto & { return n.CondicaoPagamento.Parcelas; }, {SecaoDaParcela()},
                     semChave(u"Parcela"_s, false)),
    };
    return forma;
}

// Ends a list at the first number whose section is missing, whatever the keys of the sections
// before it hold. With sections 1, 2 and 4 the list ends at 3, so the fourth is not reached: items
// must be numbered without gaps.
bool semSecao(const Leitura &l) { return !l.existe(); }

// Builds a test for lists where a section may exist and still hold no item. The returned function
// is true, and so ends the list, if the key is absent, if it holds FIM, or, when vazioEncerra is
// set, if it is empty.
FimDaLista semChave(const QString &chave, bool vazioEncerra)
{
    // Both values are captured by copy on purpose: the test outlives this call, as FormaDaNota
    // keeps it in a static table, while chave refers to a string that is often a temporary of the
    // caller. Capturing by reference would leave the test reading a string that is gone.
    return [chave, vazioEncerra](const Leitura &l) {
        // A missing key ends the list whatever vazioEncerra says. That covers both a number that
        // has no section and a section that lacks the key, so the loop over the items needs no
        // other stop for forms without a FIM.
        if (!l.tem(chave))
            return true;
        // With vazioEncerra false, as for Descricao of the items and Parcela of the instalments,
        // "" goes on and "FIM" stops; with it true, both stop. The comparison is exact: "fim" or
        // "FIM " with a space is taken as an ordinary value and the list goes on.
        const QString v = l.t(chave);
        return v == u"FIM"_s || (vazioEncerra && v.isEmpty());
    };
}

// The highest position that fits in largura digits: 9 for 1, 99 for 2, 999 for 3. It goes with
// NomeNumerado, which pads a position to that same width.
qsizetype MaximoDaLista(int largura)
{
    // Starts at 1 so that after the loop it holds ten to the power of largura. A width of 0 or
    // less skips the loop and gives 0, which leaves a list no room at all. The product has to fit
    // in qsizetype, which where that has 64 bits holds up to 18 digits; the widths in FormaDaNota
    // go up to 3.
    qsizetype maximo = 1;
    for (int k = 0; k < largura; ++k)
        maximo *= 10;
    // One less than the first number that needs another digit: for a width of 3 the loop gives
    // 1000 and the result is 999.
    return maximo - 1;
}

// Spells the name of a numbered section, such as Itens001 for the prefix Itens, position 1 and
// width 3. The width is part of the name, since Itens001 and Itens01 are different sections, so
// changing a list's width changes the names its forms have to carry.
QString NomeNumerado(const QString &prefixo, qsizetype posicao, int largura)
{
    // rightJustified puts the zeros on the left and does not cut a number that is already longer:
    // position 12 with width 3 gives 012, while 1000 gives 1000 and so a name one digit longer
    // than the others. Positions up to MaximoDaLista of the same width keep the names equally
    // long.
    return prefixo + QString::number(posicao).rightJustified(largura, u'0');
}

} // namespace vx::nfse::detail
