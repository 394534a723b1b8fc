/*
 * Turns a note into the national INI form and back from a single table of sections. The small
 * templates at the top pair a writer with a reader around one accessor that returns a reference to
 * a field, and SecoesIniNacional strings these pairs into sections in the order of the form.
 * EscreverIniNacional walks that table and calls the writers; LerIniNacional walks the same table
 * and calls the readers, so a key added to the table takes part in both directions. The two walks
 * share one convention: the item index is -1 in a plain section and the zero-based position of a
 * deduction document in a numbered one. Both also count on the supplier section standing directly
 * after the deduction document section.
 */
#include "fiscal/nfse/layouts/nacional/IniNacional.h"

#include "fiscal/nfse/layouts/nacional/CamposDPS.h"

#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/EscritorNFSe.h"
#include "fiscal/nfse/core/LeitorNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;
using K = ChaveIniNacional;
using F = SecaoIniNacional::Forma;

namespace {

// Drops the const so that the same accessor, which takes a mutable note and returns a mutable
// reference, can serve the writer as well as the reader. The writers may therefore only read
// through the reference they get: an assignment there would change a note that the caller passed
// as const.
TNFSe &mut(const TNFSe &n) { return const_cast<TNFSe &>(n); }

// A text that goes into the form and back unchanged, without trimming. `padrao` matters to the
// reader alone, for a missing key; the writer puts down what the field holds, even when it is
// empty.
template <typename A>
K txt(const QString &chave, A a, const QString &padrao = {})
{
    return {chave, padrao, [a](const TNFSe &n, int i) { return QString(a(mut(n), i)); },
            [a](TNFSe &n, int i, const QString &v) { a(n, i) = v; }};
}

// A text that may hold line breaks: each one as the provider's break text,
// so the value stays on its line, and back. A break left in a value would
// cut its line in two and the form would read back less than was written.
template <typename A>
K textoComQuebras(const QString &chave, A a, const QString &quebra)
{
    // The break text is captured by value, so the pair keeps working after the string passed in is
    // gone.
    return {chave, {},
            [a, quebra](const TNFSe &n, int i) {
                // Works on a copy, because the accessor returns the note's own field and replacing
                // in place would alter the note being exported.
                QString t = a(mut(n), i);
                // CR LF has to go first. With ";" as the break text, "a", CR LF, "b" becomes
                // "a;b"; if the single CR and LF were replaced before it, the same text would give
                // "a;;b" and read back with an extra blank line. With no break text configured the
                // value is left as it is.
                if (!quebra.isEmpty())
                    t.replace(u"\r\n"_s, quebra).replace(u'\r', quebra).replace(u'\n', quebra);
                return t;
            },
            [a, quebra](TNFSe &n, int i, const QString &v) {
                QString t = v;
                // Each break text comes back as CR LF, whichever kind of break was written, so a
                // lone LF returns as CR LF. The check for an empty break text is needed because an
                // empty search string matches at every position and would put a break between all
                // the characters.
                if (!quebra.isEmpty())
                    t.replace(quebra, u"\r\n"_s);
                a(n, i) = t;
            }};
}

// A whole number. Text that toInt cannot take in full, or that does not fit an int, becomes 0, the
// same value a missing key gets: " 12 " reads as 12, while "12a" and an empty value read as 0. The
// field is overwritten in each of these cases.
template <typename A>
K inteiro(const QString &chave, A a)
{
    return {chave, u"0"_s, [a](const TNFSe &n, int i) { return QString::number(a(mut(n), i)); },
            [a](TNFSe &n, int i, const QString &v) { a(n, i) = v.trimmed().toInt(); }};
}

// A decimal, whose text form is left to IniNumero on the way out and LerNumeroIni on the way in;
// the two have to agree on the format. The "0" default passes through LerNumeroIni like a value
// from the form.
template <typename A>
K numero(const QString &chave, A a)
{
    return {chave, u"0"_s, [a](const TNFSe &n, int i) { return TNFSeWClass::IniNumero(a(mut(n), i)); },
            [a](TNFSe &n, int i, const QString &v) { a(n, i) = TNFSeRClass::LerNumeroIni(v); }};
}

// The date-time form "YYYY-MM-DDThh:mm:ss", without offset.
template <typename A>
K dataHora(const QString &chave, A a)
{
    return {chave, {},
            [a](const TNFSe &n, int i) {
                const QDateTime &d = a(mut(n), i);
                // An unset date is written as an empty value, which the reader below takes as
                // nothing to read.
                return d.isValid() ? d.toString(u"yyyy-MM-ddTHH:mm:ss"_s) : QString();
            },
            [a](TNFSe &n, int i, const QString &v) {
                // An empty or missing value leaves the field as it was. Otherwise only the first
                // 19 characters count, the length of the form: "2024-03-05T10:20:30-03:00" is read
                // as 2024-03-05 10:20:30 in local time, the offset dropped and not converted. Text
                // that does not fit the pattern, such as a date with no time, stores an invalid
                // date over the old one.
                if (!v.trimmed().isEmpty())
                    a(n, i) = QDateTime::fromString(v.trimmed().left(19), u"yyyy-MM-ddTHH:mm:ss"_s);
            }};
}

// A date written and read by the shared INI date routines. When LerDataIni yields no date the
// field is set to an invalid one, unlike dataHora, which keeps the old value when the text is
// empty.
template <typename A>
K dataCurta(const QString &chave, A a)
{
    return {chave, {}, [a](const TNFSe &n, int i) { return TNFSeWClass::IniData(a(mut(n), i)); },
            [a](TNFSe &n, int i, const QString &v) { a(n, i) = TNFSeRClass::LerDataIni(v).value_or(QDateTime()); }};
}

// An enumerated field kept as its code, with `para` giving the code and `de` finding the value
// again. Both are plain function pointers, so a conversion that is a method of an object does not
// fit here and needs a pair written by hand, as "Regime" does. The accessor must return a
// reference to exactly the type the two functions use, or E cannot be deduced.
template <typename E, typename A>
K codigo(const QString &chave, QString (*para)(E), E (*de)(bool &, QStringView), A a, const QString &padrao = {})
{
    return {chave, padrao, [a, para](const TNFSe &n, int i) { return para(a(mut(n), i)); },
            [a, de](TNFSe &n, int i, const QString &v) {
                bool ok = false;
                const E e = de(ok, v.trimmed());
                // A code the conversion refuses leaves the field with the value it already had,
                // with no error raised. A missing key takes the same path with its default: for
                // cNaoNIF the text "0" goes through StrToNaoNIF, and for a key without a default
                // an empty text is tried.
                if (ok)
                    a(n, i) = e;
            }};
}

using Pessoa = PessoaDoLeiaute;

// The keys a person section shares; `chaveDoc` names its tax id key.
template <typename P>
std::vector<K> pessoa(const QString &chaveDoc, P p, bool comNome = true)
{
    // `p` maps the note and the item to pointers to the person's identification, name, address and
    // contact. It is called again at each access instead of being resolved once, so one table
    // works for any note, and for a supplier it can follow the document index. The order of the
    // pushes is the order of the keys in the section.
    std::vector<K> r{
        txt(chaveDoc, [p](TNFSe &n, int i) -> QString & { return p(n, i).id->CpfCnpj; }),
        txt(u"InscricaoMunicipal"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).id->InscricaoMunicipal; }),
        txt(u"NIF"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).id->Nif; }),
        codigo(u"cNaoNIF"_s, &NaoNIFToStr, &StrToNaoNIF, [p](TNFSe &n, int i) -> TNaoNIF & { return p(n, i).id->cNaoNIF; },
               u"0"_s),
        txt(u"CAEPF"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).id->CAEPF; }),
    };
    // The supplier of a deduction document asks for no name here, which also leaves out the city
    // code and the country code; its name is added by the caller at the end of the section.
    if (comNome) {
        r.push_back(txt(u"RazaoSocial"_s, [p](TNFSe &n, int i) -> QString & { return *p(n, i).nome; }));
        r.push_back(txt(u"CodigoMunicipio"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).end->CodigoMunicipio; }));
    }
    r.push_back(txt(u"CEP"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).end->CEP; }));
    // Tested apart from the block above only to keep the order of keys: city code, CEP, country
    // code, then the rest of the address.
    if (comNome)
        r.push_back(inteiro(u"CodigoPais"_s, [p](TNFSe &n, int i) -> int & { return p(n, i).end->CodigoPais; }));
    // These text fields differ only in key and member, so a pointer to the member stands for the
    // field. The names do not match one to one: the key "Logradouro" is the member Endereco.
    // `campo` is captured by copy because the pair lives for one turn of the loop, while the
    // accessor is stored in the table.
    for (auto [chave, campo] : {std::pair{u"xMunicipio"_s, &TEndereco::xMunicipio}, std::pair{u"UF"_s, &TEndereco::UF},
                                std::pair{u"Logradouro"_s, &TEndereco::Endereco}, std::pair{u"Numero"_s, &TEndereco::Numero},
                                std::pair{u"Complemento"_s, &TEndereco::Complemento},
                                std::pair{u"Bairro"_s, &TEndereco::Bairro}})
        r.push_back(txt(chave, [p, campo](TNFSe &n, int i) -> QString & { return p(n, i).end->*campo; }));
    r.push_back(txt(u"Telefone"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).contato->Telefone; }));
    r.push_back(txt(u"Email"_s, [p](TNFSe &n, int i) -> QString & { return p(n, i).contato->Email; }));
    return r;
}

// The keys of a work's or an event's address after `antes`: CEP, city,
// state, street, number, complement and district.
std::vector<K> enderecoSimples(std::vector<K> antes, TEndereco &(*end)(TNFSe &))
{
    // The keys already in `antes` stay in front and the address is added after them. `end` is a
    // plain function pointer, so the callers can pass only lambdas that capture nothing, and the
    // item index is ignored since a note has a single work and a single event.
    for (auto [chave, campo] : {std::pair{u"CEP"_s, &TEndereco::CEP}, std::pair{u"xMunicipio"_s, &TEndereco::xMunicipio},
                                std::pair{u"UF"_s, &TEndereco::UF}, std::pair{u"Logradouro"_s, &TEndereco::Endereco},
                                std::pair{u"Numero"_s, &TEndereco::Numero}, std::pair{u"Complemento"_s, &TEndereco::Complemento},
                                std::pair{u"Bairro"_s, &TEndereco::Bairro}})
        antes.push_back(txt(chave, [end, campo](TNFSe &n, int) -> QString & { return end(n).*campo; }));
    return antes;
}

// Makes the accessor for one member of the service values from a pointer to that member, so the
// list of values below needs no lambda per key. The return type must stay a reference, as the
// reader assigns through it.
template <typename M>
auto val(M TValores::*campo)
{
    return [campo](TNFSe &n, int) -> M & { return n.Servico.Valores.*campo; };
}

} // namespace

// Builds a new table on each call. The pairs for the special regime keep the raw `provedor`
// pointer, so a table must not be used after its provider is gone. When sections are moved or
// added, "DocumentosDeducoesFornecedor" has to remain right after "DocumentosDeducoes": export and
// import both take the element after a document section as its supplier.
std::vector<SecaoIniNacional> SecoesIniNacional(const TVIVoNFSeXProvider *provedor)
{
    // The return type is spelled out here and in the accessors below because a lambda without it
    // returns a copy, and the reader would then fill the copy and leave the note unchanged.
    auto inf = [](TNFSe &n, int) -> TinfNFSe & { return n.infNFSe; };
    auto prestador = &PrestadorDoLeiaute;
    auto tomador = &TomadorDoLeiaute;
    auto intermediario = &IntermediarioDoLeiaute;
    auto fornecedor = &FornecedorDoLeiaute;
    // Gives the issuer the same shape as the other persons, so pessoa() can build its keys. The
    // four pointers lead into the note itself, not into this lambda, and hold as long as the note
    // does.
    auto emitente = [](TNFSe &n, int) {
        TDadosPessoa &e = n.infNFSe.Emit;
        return Pessoa{&e.Identificacao, &e.RazaoSocial, &e.Endereco, &e.Contato};
    };

    // The provider's section is the shared person keys followed by three tax regime keys, which
    // come from the note itself and not from the person.
    std::vector<K> prest = pessoa(u"CNPJ"_s, prestador);
    // In a provider section that lacks this key the reader takes "2"; if the whole section is
    // missing, OptanteSN is not touched.
    prest.push_back(codigo(u"opSimpNac"_s, &OptanteSNToStr, &StrToOptanteSN,
                           [](TNFSe &n, int) -> TOptanteSN & { return n.OptanteSN; }, u"2"_s));
    prest.push_back(codigo(u"RegimeApuracaoSN"_s, &RegimeApuracaoSNToStr, &StrToRegimeApuracaoSN,
                           [](TNFSe &n, int) -> TRegimeApuracaoSN & { return n.RegimeApuracaoSN; }));
    // Written by hand because the codes of the special regime belong to the provider and are
    // converted by its methods. With no provider the writer puts down the number of the
    // enumerator.
    prest.push_back({u"Regime"_s, u"0"_s,
                     [provedor](const TNFSe &n, int) {
                         return provedor ? provedor->RegimeEspecialTributacaoToStr(n.RegimeEspecialTributacao)
                                         : QString::number(int(n.RegimeEspecialTributacao));
                     },
                     [provedor](TNFSe &n, int, const QString &v) {
                         bool ok = false;
                         const auto r = provedor ? provedor->StrToRegimeEspecialTributacao(ok, v)
                                                 : TnfseRegimeEspecialTributacao::retNenhum;
                         // A code the provider does not know sets retNenhum, so an earlier value
                         // does not survive, in contrast with codigo(), which keeps it.
                         n.RegimeEspecialTributacao = ok ? r : TnfseRegimeEspecialTributacao::retNenhum;
                     }});

    std::vector<K> doEmitente = pessoa(u"CNPJ"_s, emitente);
    // The issuer's trade name follows its name, as the NFS-e carries it.
    for (auto it = doEmitente.begin(); it != doEmitente.end(); ++it)
        if (it->chave == u"RazaoSocial"_s) {
            // The insertion invalidates `it`, so the loop has to end right after it. The new key
            // lands between the name and the city code.
            doEmitente.insert(it + 1, txt(u"NomeFantasia"_s, [](TNFSe &n, int) -> QString & { return n.infNFSe.Emit.NomeFantasia; }));
            break;
        }
    // `i` is the zero-based position in the list and the document must already exist: the export
    // stays below Count(), and the import calls New() before it reads a field.
    auto doc = [](TNFSe &n, int i) -> TDocDeducaoCollectionItem & { return n.Servico.Valores.DocDeducao.Items(i); };
    auto tribMun = [](TNFSe &n, int) -> TtribMun & { return n.Servico.Valores.tribMun; };
    auto tribFed = [](TNFSe &n, int) -> TtribFed & { return n.Servico.Valores.tribFed; };
    auto tot = [](TNFSe &n, int) -> TtotTrib & { return n.Servico.Valores.totTrib; };
    // Shortens the many decimal keys of the federal taxes to a name and a member; decTot does the
    // same for the tax totals.
    auto decFed = [tribFed](const QString &k, Decimal TtribFed::*c) {
        return numero(k, [tribFed, c](TNFSe &n, int i) -> Decimal & { return tribFed(n, i).*c; });
    };
    auto decTot = [tot](const QString &k, Decimal TtotTrib::*c) {
        return numero(k, [tot, c](TNFSe &n, int i) -> Decimal & { return tot(n, i).*c; });
    };

    // The third element of a section is its list of keys and the optional fourth its condition,
    // which only the export looks at: a foreign trade section is left out when the currency is 0
    // and the amount is not above zero, yet it is read whenever the form has it. Defaults such as
    // "0", "00" or "1" are texts handed to the same reader as a real value, so they have to be
    // codes that the key's conversion accepts.
    return {
        {u"IdentificacaoNFSe"_s, F::SoNFSe,
         {txt(u"Id"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).ID; }),
          txt(u"xLocEmi"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xLocEmi; }),
          txt(u"xLocPrestacao"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xLocPrestacao; }),
          txt(u"nNFSe"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).nNFSe; }),
          inteiro(u"cLocIncid"_s, [inf](TNFSe &n, int i) -> int & { return inf(n, i).cLocIncid; }),
          txt(u"xLocIncid"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xLocIncid; }),
          txt(u"xTribNac"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xTribNac; }),
          txt(u"xTribMun"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xTribMun; }),
          txt(u"xNBS"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).xNBS; }),
          txt(u"verAplic"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).verAplic; }),
          codigo(u"ambGer"_s, &ambGerToStr, &StrToambGer, [inf](TNFSe &n, int i) -> TambGer & { return inf(n, i).ambGer; }),
          codigo(u"tpEmis"_s, &tpEmisToStr, &StrTotpEmis, [inf](TNFSe &n, int i) -> TtpEmis & { return inf(n, i).tpEmis; }),
          codigo(u"procEmi"_s, &procEmiToStr, &StrToprocEmi, [inf](TNFSe &n, int i) -> TprocEmi & { return inf(n, i).procEmi; }),
          inteiro(u"cStat"_s, [inf](TNFSe &n, int i) -> int & { return inf(n, i).cStat; }),
          dataHora(u"dhProc"_s, [inf](TNFSe &n, int i) -> QDateTime & { return inf(n, i).dhProc; }),
          txt(u"nDFSe"_s, [inf](TNFSe &n, int i) -> QString & { return inf(n, i).nDFSe; })}},
        {u"Emitente"_s, F::SoNFSe, doEmitente},
        {u"ValoresNFSe"_s, F::SoNFSe,
         {numero(u"vCalcDR"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.vCalcDR; }),
          txt(u"tpBM"_s, [](TNFSe &n, int) -> QString & { return n.infNFSe.valores.tpBM; }),
          numero(u"vCalcBM"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.vCalcBM; }),
          numero(u"vBC"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.BaseCalculo; }),
          numero(u"pAliqAplic"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.Aliquota; }),
          numero(u"vISSQN"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.ValorIss; }),
          numero(u"vTotalRet"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.vTotalRet; }),
          numero(u"vLiq"_s, [](TNFSe &n, int) -> Decimal & { return n.infNFSe.valores.ValorLiquidoNfse; }),
          textoComQuebras(u"xOutInf"_s, [](TNFSe &n, int) -> QString & { return n.OutrasInformacoes; },
                          provedor ? provedor->ConfigGeral().QuebradeLinha : QString())}},
        {u"IdentificacaoRps"_s, F::Sempre,
         {txt(u"Numero"_s, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Numero; }, u"0"_s),
          txt(u"Serie"_s, [](TNFSe &n, int) -> QString & { return n.IdentificacaoRps.Serie; }, u"0"_s),
          dataHora(u"DataEmissao"_s, [](TNFSe &n, int) -> QDateTime & { return n.DataEmissao; }),
          dataHora(u"Competencia"_s, [](TNFSe &n, int) -> QDateTime & { return n.Competencia; }),
          txt(u"verAplic"_s, [](TNFSe &n, int) -> QString & { return n.verAplic; }, u"VIVoNFSeX-1.00"_s),
          codigo(u"tpEmit"_s, &tpEmitToStr, &StrTotpEmit, [](TNFSe &n, int) -> TtpEmit & { return n.tpEmit; }, u"1"_s),
          {u"cMotivoEmisTI"_s, {}, [](const TNFSe &n, int) { return cMotivoEmisTIToStr(n.cMotivoEmisTI); },
           [](TNFSe &n, int, const QString &v) {
               // A code outside the table is the conversion's message, never a silent default.
               n.cMotivoEmisTI = v.trimmed().isEmpty() ? TcMotivoEmisTI::meNenhum : StrTocMotivoEmisTI(v.trimmed());
           }},
          txt(u"cLocEmi"_s, [](TNFSe &n, int) -> QString & { return n.cLocEmi; })}},
        {u"NFSeSubstituicao"_s, F::Sempre,
         {txt(u"chSubstda"_s, [](TNFSe &n, int) -> QString & { return n.subst.chSubstda; }),
          codigo(u"cMotivo"_s, &cMotivoToStr, &StrTocMotivo, [](TNFSe &n, int) -> TcMotivo & { return n.subst.cMotivo; }),
          txt(u"xMotivo"_s, [](TNFSe &n, int) -> QString & { return n.subst.xMotivo; })}},
        {u"Prestador"_s, F::Sempre, prest},
        {u"Tomador"_s, F::Sempre, pessoa(u"CNPJCPF"_s, tomador)},
        {u"Intermediario"_s, F::Sempre, pessoa(u"CNPJCPF"_s, intermediario)},
        {u"Servico"_s, F::Sempre,
         {txt(u"CodigoMunicipio"_s, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoMunicipio; }),
          inteiro(u"CodigoPais"_s, [](TNFSe &n, int) -> int & { return n.Servico.CodigoPais; }),
          txt(u"ItemListaServico"_s, [](TNFSe &n, int) -> QString & { return n.Servico.ItemListaServico; }),
          txt(u"CodigoTributacaoMunicipio"_s, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoTributacaoMunicipio; }),
          txt(u"Discriminacao"_s, [](TNFSe &n, int) -> QString & { return n.Servico.Discriminacao; }),
          txt(u"CodigoNBS"_s, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoNBS; }),
          txt(u"CodigoInterContr"_s, [](TNFSe &n, int) -> QString & { return n.Servico.CodigoInterContr; })}},
        {u"ComercioExterior"_s, F::Sempre,
         {codigo(u"mdPrestacao"_s, &mdPrestacaoToStr, &StrTomdPrestacao,
                 [](TNFSe &n, int) -> TmdPrestacao & { return n.Servico.comExt.mdPrestacao; }, u"0"_s),
          codigo(u"vincPrest"_s, &vincPrestToStr, &StrTovincPrest,
                 [](TNFSe &n, int) -> TvincPrest & { return n.Servico.comExt.vincPrest; }, u"0"_s),
          inteiro(u"tpMoeda"_s, [](TNFSe &n, int) -> int & { return n.Servico.comExt.tpMoeda; }),
          numero(u"vServMoeda"_s, [](TNFSe &n, int) -> Decimal & { return n.Servico.comExt.vServMoeda; }),
          codigo(u"mecAFComexP"_s, &mecAFComexPToStr, &StrTomecAFComexP,
                 [](TNFSe &n, int) -> TmecAFComexP & { return n.Servico.comExt.mecAFComexP; }, u"00"_s),
          codigo(u"mecAFComexT"_s, &mecAFComexTToStr, &StrTomecAFComexT,
                 [](TNFSe &n, int) -> TmecAFComexT & { return n.Servico.comExt.mecAFComexT; }, u"00"_s),
          codigo(u"movTempBens"_s, &MovTempBensToStr, &StrToMovTempBens,
                 [](TNFSe &n, int) -> TMovTempBens & { return n.Servico.comExt.movTempBens; }, u"00"_s),
          txt(u"nDI"_s, [](TNFSe &n, int) -> QString & { return n.Servico.comExt.nDI; }),
          txt(u"nRE"_s, [](TNFSe &n, int) -> QString & { return n.Servico.comExt.nRE; }),
          inteiro(u"mdic"_s, [](TNFSe &n, int) -> int & { return n.Servico.comExt.mdic; })},
         [](const TNFSe &n) { return n.Servico.comExt.tpMoeda != 0 || n.Servico.comExt.vServMoeda > Decimal(); }},
        {u"LocacaoSubLocacao"_s, F::Sempre,
         {codigo(u"categ"_s, &categToStr, &StrTocateg, [](TNFSe &n, int) -> Tcateg & { return n.Servico.Locacao.categ; }, u"1"_s),
          codigo(u"objeto"_s, &objetoToStr, &StrToobjeto, [](TNFSe &n, int) -> Tobjeto & { return n.Servico.Locacao.objeto; },
                 u"1"_s),
          txt(u"extensao"_s, [](TNFSe &n, int) -> QString & { return n.Servico.Locacao.extensao; }),
          inteiro(u"nPostes"_s, [](TNFSe &n, int) -> int & { return n.Servico.Locacao.nPostes; })},
         [](const TNFSe &n) { return !n.Servico.Locacao.extensao.isEmpty() || n.Servico.Locacao.nPostes > 0; }},
        {u"ConstrucaoCivil"_s, F::Sempre, enderecoSimples(
             {txt(u"CodigoObra"_s, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.CodigoObra; }),
              txt(u"inscImobFisc"_s, [](TNFSe &n, int) -> QString & { return n.ConstrucaoCivil.inscImobFisc; })},
             [](TNFSe &n) -> TEndereco & { return n.ConstrucaoCivil.Endereco; }),
         [](const TNFSe &n) {
             // Any one of work code, property registration, CEP or street brings the section in,
             // and then all its keys are written. City, state, number, complement or district
             // alone do not.
             const TDadosConstrucaoCivil &o = n.ConstrucaoCivil;
             return !o.CodigoObra.isEmpty() || !o.inscImobFisc.isEmpty() || !o.Endereco.CEP.isEmpty() ||
                    !o.Endereco.Endereco.isEmpty();
         }},
        {u"Evento"_s, F::Sempre, enderecoSimples(
             {txt(u"xNome"_s, [](TNFSe &n, int) -> QString & { return n.Servico.Evento.xNome; }),
              dataCurta(u"dtIni"_s, [](TNFSe &n, int) -> QDateTime & { return n.Servico.Evento.dtIni; }),
              dataCurta(u"dtFim"_s, [](TNFSe &n, int) -> QDateTime & { return n.Servico.Evento.dtFim; }),
              txt(u"idAtvEvt"_s, [](TNFSe &n, int) -> QString & { return n.Servico.Evento.idAtvEvt; })},
             [](TNFSe &n) -> TEndereco & { return n.Servico.Evento.Endereco; }),
         [](const TNFSe &n) {
             // A name or one valid date is enough. The event's id and address are written along
             // with them but do not bring the section in by themselves.
             const TEvento &e = n.Servico.Evento;
             return !e.xNome.isEmpty() || e.dtIni.isValid() || e.dtFim.isValid();
         }},
        {u"Rodoviaria"_s, F::Sempre,
         {codigo(u"categVeic"_s, &categVeicToStr, &StrTocategVeic,
                 [](TNFSe &n, int) -> TcategVeic & { return n.Servico.ExplRod.categVeic; }, u"00"_s),
          inteiro(u"nEixos"_s, [](TNFSe &n, int) -> int & { return n.Servico.ExplRod.nEixos; }),
          codigo(u"rodagem"_s, &rodagemToStr, &StrTorodagem, [](TNFSe &n, int) -> Trodagem & { return n.Servico.ExplRod.rodagem; },
                 u"1"_s),
          txt(u"sentido"_s, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.sentido; }),
          txt(u"placa"_s, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.placa; }),
          txt(u"codAcessoPed"_s, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.codAcessoPed; }),
          txt(u"codContrato"_s, [](TNFSe &n, int) -> QString & { return n.Servico.ExplRod.codContrato; })},
         [](const TNFSe &n) { return !n.Servico.ExplRod.placa.isEmpty(); }},
        {u"InformacoesComplementares"_s, F::Sempre,
         {txt(u"idDocTec"_s, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.idDocTec; }),
          txt(u"docRef"_s, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.docRef; }),
          txt(u"xInfComp"_s, [](TNFSe &n, int) -> QString & { return n.Servico.infoCompl.xInfComp; })}},
        {u"Valores"_s, F::Sempre,
         {numero(u"ValorRecebido"_s, val(&TValores::ValorRecebido)), numero(u"ValorServicos"_s, val(&TValores::ValorServicos)),
          numero(u"DescontoIncondicionado"_s, val(&TValores::DescontoIncondicionado)),
          numero(u"DescontoCondicionado"_s, val(&TValores::DescontoCondicionado)),
          numero(u"AliquotaDeducoes"_s, val(&TValores::AliquotaDeducoes)),
          numero(u"ValorDeducoes"_s, val(&TValores::ValorDeducoes))}},
        {u"DocumentosDeducoes"_s, F::PorDocumento,
         {txt(u"chNFSe"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).chNFSe; }),
          txt(u"chNFe"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).chNFe; }),
          txt(u"nDocFisc"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).nDocFisc; }),
          txt(u"nDoc"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).nDoc; }),
          codigo(u"tpDedRed"_s, &tpDedRedToStr, &StrTotpDedRed, [doc](TNFSe &n, int i) -> TtpDedRed & { return doc(n, i).tpDedRed; },
                 u"1"_s),
          txt(u"xDescOutDed"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).xDescOutDed; }),
          dataCurta(u"dtEmiDoc"_s, [doc](TNFSe &n, int i) -> QDateTime & { return doc(n, i).dtEmiDoc; }),
          numero(u"vDedutivelRedutivel"_s, [doc](TNFSe &n, int i) -> Decimal & { return doc(n, i).vDedutivelRedutivel; }),
          numero(u"vDeducaoReducao"_s, [doc](TNFSe &n, int i) -> Decimal & { return doc(n, i).vDeducaoReducao; }),
          txt(u"cMunNFSeMun"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFSeMun.cMunNFSeMun; }),
          txt(u"nNFSeMun"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFSeMun.nNFSeMun; }),
          txt(u"cVerifNFSeMun"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFSeMun.cVerifNFSeMun; }),
          txt(u"nNFS"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFNFS.nNFS; }),
          txt(u"modNFS"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFNFS.modNFS; }),
          txt(u"serieNFS"_s, [doc](TNFSe &n, int i) -> QString & { return doc(n, i).NFNFS.serieNFS; })}},
        // The supplier's name goes with the document too: without it the
        // DPS leaves the supplier out, so a note read back would lose it.
        {u"DocumentosDeducoesFornecedor"_s, F::PorDocumento,
         [&] {
             // `false` leaves out the name and the city and country codes, so the name goes in
             // last here. This lambda runs at once and may capture by reference, but the accessor
             // it stores outlives the function and must hold `fornecedor` by copy.
             std::vector<K> f = pessoa(u"CNPJCPF"_s, fornecedor, false);
             f.push_back(txt(u"RazaoSocial"_s, [fornecedor](TNFSe &n, int i) -> QString & { return *fornecedor(n, i).nome; }));
             return f;
         }()},
        {u"tribMun"_s, F::Sempre,
         {codigo(u"tribISSQN"_s, &tribISSQNToStr, &StrTotribISSQN,
                 [tribMun](TNFSe &n, int i) -> TtribISSQN & { return tribMun(n, i).tribISSQN; }, u"1"_s),
          inteiro(u"cPaisResult"_s, [tribMun](TNFSe &n, int i) -> int & { return tribMun(n, i).cPaisResult; }),
          txt(u"nBM"_s, [tribMun](TNFSe &n, int i) -> QString & { return tribMun(n, i).nBM; }),
          numero(u"vRedBCBM"_s, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).vRedBCBM; }),
          numero(u"pRedBCBM"_s, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).pRedBCBM; }),
          codigo(u"tpSusp"_s, &tpSuspToStr, &StrTotpSusp, [tribMun](TNFSe &n, int i) -> TtpSusp & { return tribMun(n, i).tpSusp; }),
          txt(u"nProcesso"_s, [tribMun](TNFSe &n, int i) -> QString & { return tribMun(n, i).nProcesso; }),
          codigo(u"tpImunidade"_s, &tpImunidadeToStr, &StrTotpImunidade,
                 [tribMun](TNFSe &n, int i) -> TtpImunidade & { return tribMun(n, i).tpImunidade; }),
          numero(u"pAliq"_s, [tribMun](TNFSe &n, int i) -> Decimal & { return tribMun(n, i).pAliq; }),
          codigo(u"tpRetISSQN"_s, &tpRetISSQNToStr, &StrTotpRetISSQN,
                 [tribMun](TNFSe &n, int i) -> TtpRetISSQN & { return tribMun(n, i).tpRetISSQN; })}},
        {u"tribFederal"_s, F::Sempre,
         {codigo(u"CST"_s, &CSTToStr, &StrToCST, [tribFed](TNFSe &n, int i) -> TCST & { return tribFed(n, i).CST; }),
          decFed(u"vBCPisCofins"_s, &TtribFed::vBCPisCofins), decFed(u"pAliqPis"_s, &TtribFed::pAliqPis),
          decFed(u"pAliqCofins"_s, &TtribFed::pAliqCofins), decFed(u"vPis"_s, &TtribFed::vPis),
          decFed(u"vCofins"_s, &TtribFed::vCofins),
          codigo(u"tpRetPisCofins"_s, &tpRetPisCofinsToStr, &StrTotpRetPisCofins,
                 [tribFed](TNFSe &n, int i) -> TtpRetPisCofins & { return tribFed(n, i).tpRetPisCofins; }),
          decFed(u"vRetCP"_s, &TtribFed::vRetCP), decFed(u"vRetIRRF"_s, &TtribFed::vRetIRRF),
          decFed(u"vRetCSLL"_s, &TtribFed::vRetCSLL)}},
        {u"totTrib"_s, F::Sempre,
         {codigo(u"indTotTrib"_s, &indTotTribToStr, &StrToindTotTrib,
                 [tot](TNFSe &n, int i) -> TindTotTrib & { return tot(n, i).indTotTrib; }, u"0"_s),
          decTot(u"pTotTribSN"_s, &TtotTrib::pTotTribSN), decTot(u"vTotTribFed"_s, &TtotTrib::vTotTribFed),
          decTot(u"vTotTribEst"_s, &TtotTrib::vTotTribEst), decTot(u"vTotTribMun"_s, &TtotTrib::vTotTribMun),
          decTot(u"pTotTribFed"_s, &TtotTrib::pTotTribFed), decTot(u"pTotTribEst"_s, &TtotTrib::pTotTribEst),
          decTot(u"pTotTribMun"_s, &TtotTrib::pTotTribMun)}},
    };
}

// Exports the note without changing it. Keys with empty or zero values are written too, so a
// reader finds the key and does not fall back on its default.
vx::IniFile EscreverIniNacional(const TNFSe &nota, const TVIVoNFSeXProvider *provedor)
{
    vx::IniFile ini;
    const bool nfse = nota.tpXML == TtpXML::txmlNFSe;
    // Set ahead of the table, since LerIniNacional decides from this key which sections to read.
    // For a DPS it is the only key of "IdentificacaoNFSe", because the table's section of that
    // name is for an NFS-e alone.
    ini.setValue(u"IdentificacaoNFSe"_s, u"TipoXML"_s, nfse ? u"NFSE"_s : u"RPS"_s);
    const std::vector<SecaoIniNacional> secoes = SecoesIniNacional(provedor);
    auto escrever = [&](const SecaoIniNacional &s, const QString &nome, int item) {
        for (const K &k : s.chaves)
            ini.setValue(nome, k.chave, k.escrever(nota, item));
    };
    for (std::size_t i = 0; i < secoes.size(); ++i) {
        const SecaoIniNacional &s = secoes[i];
        // The document section has no condition of its own. If it were given one and skipped here,
        // the loop would go on to the supplier section by itself and pair it with "tribMun".
        if ((s.forma == F::SoNFSe && !nfse) || (s.quando && !s.quando(nota)))
            continue;
        if (s.forma != F::PorDocumento) {
            escrever(s, s.nome, -1);
            continue;
        }
        // A document's section, then its supplier's, for each document in turn.
        const SecaoIniNacional &fornecedor = secoes[i + 1];
        // The list counts from 0 and the sections from 1, with three digits: the document at index
        // 2 goes to "DocumentosDeducoes003" and its supplier to "DocumentosDeducoesFornecedor003".
        // A note without documents writes neither.
        for (int d = 0; d < nota.Servico.Valores.DocDeducao.Count(); ++d) {
            escrever(s, TNFSeWClass::SecaoDaLista(s.nome, d + 1, 3), d);
            escrever(fornecedor, TNFSeWClass::SecaoDaLista(fornecedor.nome, d + 1, 3), d);
        }
        // Steps over the supplier section, already written with its documents; otherwise the next
        // turn would treat it as a document section.
        ++i;
    }
    return ini;
}

// Reads into the note as it stands, without clearing it first: fields of sections that the form
// lacks keep their values, and deduction documents are added to those already in the list. A
// caller who wants only what the form says should pass a fresh note.
void LerIniNacional(const vx::IniFile &ini, TNFSe &nota, const TVIVoNFSeXProvider *provedor)
{
    // The comparison is exact, capitals included. Any other text, or no "TipoXML" at all, makes
    // the note an RPS.
    const bool nfse = ini.value(u"IdentificacaoNFSe"_s, u"TipoXML"_s) == u"NFSE"_s;
    nota.tpXML = nfse ? TtpXML::txmlNFSe : TtpXML::txmlRPS;
    const QStringList existentes = ini.sections();
    auto ler = [&](const SecaoIniNacional &s, const QString &nome, int item) {
        // The default replaces a missing key, not an empty one: in "IdentificacaoRps", a form
        // without "Numero" gives "0", while "Numero=" gives an empty number.
        for (const K &k : s.chaves)
            k.ler(nota, item, ini.contains(nome, k.chave) ? ini.value(nome, k.chave) : k.padrao);
    };
    const std::vector<SecaoIniNacional> secoes = SecoesIniNacional(provedor);
    for (std::size_t i = 0; i < secoes.size(); ++i) {
        const SecaoIniNacional &s = secoes[i];
        // In a form marked as an RPS these sections are passed over even when they are present.
        if (s.forma == F::SoNFSe && !nfse)
            continue;
        if (s.forma != F::PorDocumento) {
            // The test keeps defaults out of a section that is absent; without it, every field of
            // that section would be overwritten with them.
            if (existentes.contains(s.nome))
                ler(s, s.nome, -1);
            continue;
        }
        // The numbered documents until the first number that is missing.
        const SecaoIniNacional &fornecedor = secoes[i + 1];
        // 999 is the last number that fits three digits. A gap ends the list: with 001, 002 and
        // 004 in the form, two documents are read and 004 is ignored.
        for (int d = 1; d <= 999; ++d) {
            const QString nome = TNFSeWClass::SecaoDaLista(s.nome, d, 3);
            if (!existentes.contains(nome))
                break;
            nota.Servico.Valores.DocDeducao.New();
            // The position comes from the list and not from `d`, because the note may hold
            // documents already: with two in it, section 001 fills index 2.
            const int item = nota.Servico.Valores.DocDeducao.Count() - 1;
            ler(s, nome, item);
            // The supplier is optional for each document. When its section is absent the document
            // stays with the supplier fields New() gave it, and the reading goes on to the next
            // number.
            if (const QString f = TNFSeWClass::SecaoDaLista(fornecedor.nome, d, 3); existentes.contains(f))
                ler(fornecedor, f, item);
        }
        // The supplier sections were read with their documents, so the table entry is skipped, as
        // in the export.
        ++i;
    }
    // Runs after the table because it copies what the sections filled in. The note's number is
    // replaced by the NFS-e number, and the access key is the id without its first three
    // characters, so an id of 53 characters gives a key of 50. An id of three characters or fewer
    // leaves ChaveAcesso as it was.
    if (nfse) {
        nota.Numero = nota.infNFSe.nNFSe;
        if (nota.infNFSe.ID.size() > 3)
            nota.ChaveAcesso = nota.infNFSe.ID.mid(3);
    }
}

} // namespace vx::nfse
