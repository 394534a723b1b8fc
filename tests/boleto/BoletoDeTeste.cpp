/*
 * Turns the JSON description of a case into a Boleto ready to generate, and leaves results as
 * artifacts with a JSON of facts beside them. runVazio makes the base run with a fixed clock;
 * montarRun starts from it, then sets options, beneficiary and titles, handing each title to
 * preencherTitulo, which tests may also call alone to change a few fields. The small readers raise
 * no error on a wrong JSON type or an unlisted name but fall back to a default, so a slip in an
 * input shows only in the output.
 */
#include "tests/boleto/BoletoDeTeste.h"

#include "core/util/Error.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace vx::boleto;

namespace vx::test {

namespace {

// Expects a JSON string such as "2025-03-05". A missing key, another JSON type or an impossible
// date gives an invalid QDate, which is then stored like any other.
QDate data(const QJsonValue &v)
{
    return QDate::fromString(v.toString(), Qt::ISODate);
}

// Amounts are written as JSON strings: toString() on a JSON number gives an empty text, so the
// figure would be lost. Text that does not parse becomes Currency().
Currency valor(const QJsonValue &v)
{
    return Currency::parseInvariant(v.toString()).value_or(Currency());
}

// Looks a name up by exact, case-sensitive comparison, and the first match wins. A name outside
// the list, or a value that is not a string, quietly yields padrao, so a new enumerator has to be
// added to the caller's list before an input can use it.
template<typename E>
E enumerado(const QJsonValue &v, std::initializer_list<std::pair<const char *, E>> nomes, E padrao)
{
    for (const auto &[nome, valor] : nomes)
        if (v.toString() == QLatin1String(nome))
            return valor;
    return padrao;
}

// An absent or unknown kind counts as pFisica. The beneficiary in montarRun does not use this and
// defaults the other way.
Pessoa pessoa(const QJsonValue &v)
{
    return enumerado<Pessoa>(v, {{"pFisica", Pessoa::pFisica}, {"pJuridica", Pessoa::pJuridica},
                                 {"pOutras", Pessoa::pOutras}, {"pNenhum", Pessoa::pNenhum}},
                             Pessoa::pFisica);
}

} // namespace

// Applies only the keys present and leaves other fields as they were, which lets a test spoil one
// field of a finished title. The exceptions are Mensagem and NFe, which append, and Sacado, which
// is replaced as a block.
void preencherTitulo(Titulo &t, const QJsonObject &o)
{
    // A key that is present always writes: an empty string clears the field, which is not the same
    // as leaving the key out.
    auto texto = [&](const char *k, QString &campo) {
        if (o.contains(QLatin1String(k)))
            campo = o.value(QLatin1String(k)).toString();
    };
    if (o.contains(u"Carteira"))
        t.setCarteira(o.value(u"Carteira").toString());
    if (o.contains(u"NossoNumero"))
        t.setNossoNumero(o.value(u"NossoNumero").toString());
    texto("NumeroDocumento", t.NumeroDocumento);
    texto("SeuNumero", t.SeuNumero);
    texto("EspecieDoc", t.EspecieDoc);
    texto("Instrucao1", t.Instrucao1);
    texto("Instrucao2", t.Instrucao2);
    texto("Instrucao3", t.Instrucao3);
    if (o.contains(u"CaracTitulo"))
        t.caracTitulo = enumerado<CaracTitulo>(o.value(u"CaracTitulo"),
                                               {{"tcSimples", CaracTitulo::tcSimples},
                                                {"tcVinculada", CaracTitulo::tcVinculada},
                                                {"tcCaucionada", CaracTitulo::tcCaucionada},
                                                {"tcDescontada", CaracTitulo::tcDescontada},
                                                {"tcVendor", CaracTitulo::tcVendor}},
                                               CaracTitulo::tcSimples);
    // The input carries only a date; the time is set to midnight.
    if (o.contains(u"DataProcessamento"))
        t.DataProcessamento = QDateTime(data(o.value(u"DataProcessamento")), QTime(0, 0));
    texto("OrgaoNegativador", t.OrgaoNegativador);
    if (o.contains(u"Vencimento"))
        t.setVencimento(data(o.value(u"Vencimento")));
    // The pairs tie a key to the address of its field, so one loop serves them all. They must
    // share one type, hence a list for dates here and separate ones for amounts below.
    for (const auto &[nome, campo] : {std::pair{"DataDocumento", &t.DataDocumento}, std::pair{"DataBaixa", &t.DataBaixa},
                                      std::pair{"DataLimitePagto", &t.DataLimitePagto},
                                      std::pair{"DataMoraJuros", &t.DataMoraJuros}, std::pair{"DataMulta", &t.DataMulta},
                                      std::pair{"DataDesconto", &t.DataDesconto},
                                      std::pair{"DataDesconto2", &t.DataDesconto2}})
        if (o.contains(QLatin1String(nome)))
            *campo = data(o.value(QLatin1String(nome)));
    // Only "diUteis" selects working days; any other text means calendar days.
    if (o.contains(u"TipoDiasProtesto"))
        t.setTipoDiasProtesto(o.value(u"TipoDiasProtesto").toString() == u"diUteis" ? TipoDiasIntrucao::diUteis
                                                                                     : TipoDiasIntrucao::diCorridos);
    // The order is fixed by this code, not by the input: the type of days is set first, then the
    // protest date, then the number of days. With both of the last two present, setDiasDeProtesto
    // has the final word.
    if (o.contains(u"DataProtesto"))
        t.setDataProtesto(data(o.value(u"DataProtesto")));
    if (o.contains(u"DiasDeProtesto"))
        t.setDiasDeProtesto(o.value(u"DiasDeProtesto").toInt());
    if (o.contains(u"ValorDocumento"))
        t.setValorDocumento(valor(o.value(u"ValorDocumento")));
    if (o.contains(u"DataDesconto3"))
        t.DataDesconto3 = data(o.value(u"DataDesconto3"));
    // Discount types are given as numbers, not names, and cast without a range check. A quoted "2"
    // is not a JSON number and would read as 0.
    if (o.contains(u"TipoDesconto3"))
        t.TipoDesconto3 = TipoDesconto(o.value(u"TipoDesconto3").toInt());
    if (o.contains(u"TipoDesconto"))
        t.tipoDesconto = TipoDesconto(o.value(u"TipoDesconto").toInt());
    // These go through valor, so the input has to quote them; compare the interest and fine rates
    // further down, which are plain JSON numbers.
    for (const auto &[nome, campo] : {std::pair{"ValorDesconto3", &t.ValorDesconto3}, std::pair{"ValorIOF", &t.ValorIOF},
                                      std::pair{"ValorDesconto", &t.ValorDesconto}, std::pair{"ValorDesconto2", &t.ValorDesconto2},
                                      std::pair{"ValorAbatimento", &t.ValorAbatimento}})
        if (o.contains(QLatin1String(nome)))
            *campo = valor(o.value(QLatin1String(nome)));
    // Partial payments.
    for (const auto &[nome, campo] : {std::pair{"ValorMinPagamento", &t.ValorMinPagamento},
                                      std::pair{"ValorMaxPagamento", &t.ValorMaxPagamento},
                                      std::pair{"PercentualMinPagamento", &t.PercentualMinPagamento},
                                      std::pair{"PercentualMaxPagamento", &t.PercentualMaxPagamento}})
        if (o.contains(QLatin1String(nome)))
            *campo = valor(o.value(QLatin1String(nome)));
    if (o.contains(u"QtdePagamentoParcial"))
        t.QtdePagamentoParcial = o.value(u"QtdePagamentoParcial").toInt();
    if (o.contains(u"DataNegativacao"))
        t.setDataNegativacao(data(o.value(u"DataNegativacao")));
    // Runs after setDataNegativacao, so when an input gives both, the number of days is applied
    // last.
    if (o.contains(u"DiasDeNegativacao"))
        t.setDiasDeNegativacao(o.value(u"DiasDeNegativacao").toInt());
    // The fallback cnNenhum is not in the list: writing "cnNenhum" and misspelling another name
    // end the same way.
    if (o.contains(u"CodigoNegativacao"))
        t.codigoNegativacao = enumerado<CodigoNegativacao>(
            o.value(u"CodigoNegativacao"),
            {{"cnProtestarCorrido", CodigoNegativacao::cnProtestarCorrido},
             {"cnProtestarUteis", CodigoNegativacao::cnProtestarUteis},
             {"cnNaoProtestar", CodigoNegativacao::cnNaoProtestar},
             {"cnNegativar", CodigoNegativacao::cnNegativar},
             {"cnNaoNegativar", CodigoNegativacao::cnNaoNegativar},
             {"cnNegativarUteis", CodigoNegativacao::cnNegativarUteis}},
            CodigoNegativacao::cnNenhum);
    if (o.contains(u"TipoPagamento"))
        t.tipoPagamento = enumerado<TipoPagamento>(
            o.value(u"TipoPagamento"),
            {{"tpAceita_Qualquer_Valor", TipoPagamento::tpAceita_Qualquer_Valor},
             {"tpAceita_Valores_entre_Minimo_Maximo", TipoPagamento::tpAceita_Valores_entre_Minimo_Maximo},
             {"tpNao_Aceita_Valor_Divergente", TipoPagamento::tpNao_Aceita_Valor_Divergente},
             {"tpSomente_Valor_Minimo", TipoPagamento::tpSomente_Valor_Minimo}},
            TipoPagamento::tpAceita_Qualquer_Valor);
    if (o.contains(u"QtdeParcelas"))
        t.QtdeParcelas = o.value(u"QtdeParcelas").toInt();
    // Any text but "atSim" is read as not accepted.
    if (o.contains(u"Aceite"))
        t.Aceite = o.value(u"Aceite").toString() == u"atSim" ? AceiteTitulo::atSim : AceiteTitulo::atNao;
    texto("LocalPagamento", t.LocalPagamento);
    if (o.contains(u"TxId"))
        t.QrCode.txId = o.value(u"TxId").toString();
    if (o.contains(u"Emv"))
        t.QrCode.emv = o.value(u"Emv").toString();
    // Read as a JSON number, unlike the Currency fields: a quoted "1.5" would give 0 here.
    if (o.contains(u"ValorMoraJuros"))
        t.ValorMoraJuros = o.value(u"ValorMoraJuros").toDouble();
    if (o.contains(u"PercentualMulta"))
        t.PercentualMulta = o.value(u"PercentualMulta").toDouble();
    // Needs a JSON true; 1 or "true" in quotes counts as false.
    if (o.contains(u"MultaValorFixo"))
        t.MultaValorFixo = o.value(u"MultaValorFixo").toBool();
    if (o.contains(u"CodigoMulta"))
        t.codigoMulta = enumerado<CodigoMulta>(o.value(u"CodigoMulta"),
                                               {{"cmValorFixo", CodigoMulta::cmValorFixo},
                                                {"cmPercentual", CodigoMulta::cmPercentual},
                                                {"cmIsento", CodigoMulta::cmIsento}},
                                               CodigoMulta::cmValorFixo);
    if (o.contains(u"Parcela"))
        t.setParcela(o.value(u"Parcela").toInt());
    if (o.contains(u"CodigoMora"))
        t.setCodigoMora(o.value(u"CodigoMora").toString());
    if (o.contains(u"CodigoMoraJuros"))
        t.CodigoMoraJuros = enumerado<CodigoJuros>(
            o.value(u"CodigoMoraJuros"),
            {{"cjValorDia", CodigoJuros::cjValorDia}, {"cjTaxaMensal", CodigoJuros::cjTaxaMensal},
             {"cjIsento", CodigoJuros::cjIsento}, {"cjValorMensal", CodigoJuros::cjValorMensal},
             {"cjTaxaDiaria", CodigoJuros::cjTaxaDiaria}},
            CodigoJuros::cjValorDia);
    if (o.contains(u"TipoDesconto2"))
        t.TipoDesconto2 = TipoDesconto(o.value(u"TipoDesconto2").toInt());
    if (o.contains(u"CarteiraEnvio"))
        t.carteiraEnvio = enumerado<CarteiraEnvio>(o.value(u"CarteiraEnvio"),
                                                   {{"tceCedente", CarteiraEnvio::tceCedente},
                                                    {"tceBanco", CarteiraEnvio::tceBanco},
                                                    {"tceBancoEmail", CarteiraEnvio::tceBancoEmail}},
                                                   CarteiraEnvio::tceCedente);
    if (o.contains(u"Ocorrencia")) {
        // Compares against the names the library itself gives to its occurrences, so no second
        // list has to be kept here. This relies on their values running from 0 without gaps. A
        // name that matches nothing leaves the title's occurrence untouched.
        for (int i = 0; i < QuantidadeDeOcorrenciasDeRemessa; ++i)
            if (nomeDaOcorrencia(TipoOcorrencia(i)) == o.value(u"Ocorrencia").toString())
                t.OcorrenciaOriginal.Tipo = TipoOcorrencia(i);
    }
    // Appends, so applying an object with messages twice to the same title doubles them. No test
    // for the key is needed, as a missing one gives an empty array.
    for (const QJsonValue &m : o.value(u"Mensagem").toArray())
        t.Mensagem.append(m.toString());
    const QJsonObject s = o.value(u"Sacado").toObject();
    // Without a payer, or with an empty object, the title keeps the one it has. Otherwise every
    // field below is overwritten: {"UF": "SP"} alone would blank the name and the address.
    if (!s.isEmpty()) {
        t.sacado.pessoa = pessoa(s.value(u"Pessoa"));
        t.sacado.NomeSacado = s.value(u"NomeSacado").toString();
        t.sacado.CNPJCPF = s.value(u"CNPJCPF").toString();
        t.sacado.Logradouro = s.value(u"Logradouro").toString();
        t.sacado.Numero = s.value(u"Numero").toString();
        t.sacado.Complemento = s.value(u"Complemento").toString();
        t.sacado.Bairro = s.value(u"Bairro").toString();
        t.sacado.Cidade = s.value(u"Cidade").toString();
        t.sacado.UF = s.value(u"UF").toString();
        t.sacado.CEP = s.value(u"CEP").toString();
        t.sacado.Email = s.value(u"Email").toString();
        // The guarantor is rewritten along with the payer. If Avalista is missing, its texts
        // become empty and its kind becomes pFisica, so code under test has to tell "no guarantor"
        // by the empty texts.
        const QJsonObject a = s.value(u"Avalista").toObject();
        t.sacado.Avalista.pessoa = pessoa(a.value(u"Pessoa"));
        t.sacado.Avalista.NomeAvalista = a.value(u"NomeAvalista").toString();
        t.sacado.Avalista.CNPJCPF = a.value(u"CNPJCPF").toString();
        t.sacado.Avalista.Logradouro = a.value(u"Logradouro").toString();
        t.sacado.Avalista.Numero = a.value(u"Numero").toString();
        t.sacado.Avalista.Bairro = a.value(u"Bairro").toString();
        t.sacado.Avalista.Cidade = a.value(u"Cidade").toString();
        t.sacado.Avalista.UF = a.value(u"UF").toString();
        t.sacado.Avalista.CEP = a.value(u"CEP").toString();
    }
    // An entry may be an object with number, amount, date and key, or a bare string, which is
    // taken as the key alone.
    for (const QJsonValue &n : o.value(u"NFe").toArray()) {
        if (n.isObject()) {
            const QJsonObject nf = n.toObject();
            t.ListaDadosNFe.append(DadosNFe{nf.value(u"NumNFe").toString(), valor(nf.value(u"ValorNFe")),
                                            data(nf.value(u"EmissaoNFe")), nf.value(u"ChaveNFe").toString()});
        } else {
            t.ListaDadosNFe.append(DadosNFe{QString(), Currency(), QDate(), n.toString()});
        }
    }
}

// Builds a run with a bank and a clock but no beneficiary data or titles. The clock stands at 10
// February 2025, 10:11:12, so dates and times in the output repeat from run to run.
RunDeTeste runVazio(const QString &tipoCobranca)
{
    // Has to come before the bank is chosen by its name below.
    setupBoletoBanks();
    RunDeTeste r;
    r.relogio = std::make_unique<RelogioFixo>(QDateTime(QDate(2025, 2, 10), QTime(10, 11, 12)));
    // The Boleto works with the run's own clock, which is why a test can set relogio afterwards
    // and see the new day in a file name. The clock is on the heap, so its address holds when the
    // run is returned, and it has to live as long as the Boleto.
    r.boleto = std::make_unique<Boleto>(*r.relogio);
    r.boleto->setTipoCobranca(tipoCobrancaPorNome(tipoCobranca));
    return r;
}

// Keeps an order: bank first, then clock, options and beneficiary, and titles last, so that each
// title is filled in with the rest of the run already in place.
RunDeTeste montarRun(const QJsonObject &e)
{
    RunDeTeste r = runVazio(e.value(u"tipoCobranca").toString());
    // Without this key the time set by runVazio stays.
    if (e.contains(u"agora"))
        r.relogio->set(QDateTime::fromString(e.value(u"agora").toString(), Qt::ISODate));
    Boleto &b = *r.boleto;
    // The layout is compared as text: "240" in quotes picks 240, while the bare number 240, like
    // anything else, ends up as 400.
    b.layoutRemessa = e.value(u"layout").toString() == u"240" ? LayoutRemessa::c240 : LayoutRemessa::c400;
    b.Homologacao = e.value(u"Homologacao").toBool();
    b.RemoveAcentosArqRemessa = e.value(u"RemoveAcentosArqRemessa").toBool();
    // A missing number means remittance 1, not 0.
    r.numeroRemessa = e.value(u"numeroRemessa").toInt(1);
    // What a screen may adjust on the bank for the run.
    if (e.contains(u"LayoutVersaoArquivo"))
        b.banco().perfilAjustavel().LayoutVersaoArquivo = e.value(u"LayoutVersaoArquivo").toInt();
    if (e.contains(u"LayoutVersaoLote"))
        b.banco().perfilAjustavel().LayoutVersaoLote = e.value(u"LayoutVersaoLote").toInt();
    const QJsonObject c = e.value(u"cedente").toObject();
    Cedente &ced = b.cedente();
    // Defaults to pJuridica, the opposite of pessoa().
    ced.TipoInscricao = c.value(u"TipoInscricao").toString() == u"pFisica" ? Pessoa::pFisica : Pessoa::pJuridica;
    // From here on the assignments are unconditional, unlike those of a title: a key missing from
    // the input leaves an empty text.
    ced.Nome = c.value(u"Nome").toString();
    ced.setCNPJCPF(c.value(u"CNPJCPF").toString());
    ced.setAgencia(c.value(u"Agencia").toString());
    ced.AgenciaDigito = c.value(u"AgenciaDigito").toString();
    ced.setConta(c.value(u"Conta").toString());
    ced.ContaDigito = c.value(u"ContaDigito").toString();
    ced.Convenio = c.value(u"Convenio").toString();
    ced.CodigoCedente = c.value(u"CodigoCedente").toString();
    ced.UF = c.value(u"UF").toString();
    // The beneficiary's address, for the banks whose details carry it.
    for (const auto &[nome, campo] : {std::pair{"Logradouro", &ced.Logradouro}, std::pair{"NumeroRes", &ced.NumeroRes},
                                      std::pair{"Complemento", &ced.Complemento}, std::pair{"Bairro", &ced.Bairro},
                                      std::pair{"Cidade", &ced.Cidade}, std::pair{"CEP", &ced.CEP}})
        *campo = c.value(QLatin1String(nome)).toString();
    ced.Modalidade = c.value(u"Modalidade").toString();
    ced.CodigoTransmissao = c.value(u"CodigoTransmissao").toString();
    ced.Operacao = c.value(u"Operacao").toString();
    ced.DigitoVerificadorAgenciaConta = c.value(u"DigitoVerificadorAgenciaConta").toString();
    ced.PIX.Chave = c.value(u"ChavePIX").toString();
    // The key type is looked at only when there is a key. An absent or unlisted type then means
    // tchAleatoria, so a random key needs no type in the input.
    if (!ced.PIX.Chave.isEmpty())
        ced.PIX.TipoChavePIX = enumerado<PIXTipoChave>(c.value(u"TipoChavePIX"),
                                                       {{"tchEmail", PIXTipoChave::tchEmail},
                                                        {"tchCPF", PIXTipoChave::tchCPF},
                                                        {"tchCNPJ", PIXTipoChave::tchCNPJ},
                                                        {"tchCelular", PIXTipoChave::tchCelular}},
                                                       PIXTipoChave::tchAleatoria);
    ced.caracTitulo = enumerado<CaracTitulo>(c.value(u"CaracTitulo"),
                                             {{"tcVinculada", CaracTitulo::tcVinculada},
                                              {"tcCaucionada", CaracTitulo::tcCaucionada},
                                              {"tcDescontada", CaracTitulo::tcDescontada},
                                              {"tcVendor", CaracTitulo::tcVendor}},
                                             CaracTitulo::tcSimples);
    // No fallback here: with any other text, or none, the beneficiary keeps the wallet type it was
    // created with.
    if (c.value(u"TipoCarteira").toString() == u"tctRegistrada")
        ced.tipoCarteira = TipoCarteira::tctRegistrada;
    if (c.value(u"TipoCarteira").toString() == u"tctEletronica")
        ced.tipoCarteira = TipoCarteira::tctEletronica;
    ced.responEmissao = enumerado<ResponEmissao>(c.value(u"ResponEmissao"),
                                                 {{"tbCliEmite", ResponEmissao::tbCliEmite},
                                                  {"tbBancoEmite", ResponEmissao::tbBancoEmite},
                                                  {"tbBancoReemite", ResponEmissao::tbBancoReemite},
                                                  {"tbBancoNaoReemite", ResponEmissao::tbBancoNaoReemite},
                                                  {"tbBancoPreEmite", ResponEmissao::tbBancoPreEmite}},
                                                 ResponEmissao::tbCliEmite);
    // Titles follow the order of the array, so the third entry is the one a test reaches as
    // titulo(2).
    for (const QJsonValue &v : e.value(u"titulos").toArray())
        preencherTitulo(b.CriarTituloNaLista(), v.toObject());
    return r;
}

// Leaves a barcode twice: the bare digits with a line feed, and a JSON that adds the typed line
// and the date and amount expected in it. Both share nome, so a repeated name in one test run
// would mix up cases.
void deixarCodigoDeBarras(const QString &nome, const QString &codigo, const QString &linha, const QDate &vencimento,
                          const QString &valorEmCentavos)
{
    writeArtifact(QStringLiteral("boleto"), QStringLiteral("barras/") + nome + QStringLiteral(".txt"), codigo.toLatin1() + '\n');
    // An invalid date is written as an empty string, keeping the key present for titles without a
    // due date.
    const QJsonObject lado{{QStringLiteral("codigo"), codigo},
                           {QStringLiteral("linha"), linha},
                           {QStringLiteral("vencimento"), vencimento.isValid() ? vencimento.toString(Qt::ISODate) : QString()},
                           {QStringLiteral("valor_centavos"), valorEmCentavos}};
    writeArtifact(QStringLiteral("boleto"), QStringLiteral("barras/") + nome + QStringLiteral(".json"),
                  QJsonDocument(lado).toJson());
}

// Leaves the free part of a barcode with the rule that its check digits follow, only for banks
// whose profile has that kind of key switched on; for the others nothing is written.
void deixarChave(const QString &nome, const QString &codigo, const PerfilDoBanco &perfil)
{
    if (!perfil.chave.ativa)
        return;
    // The rule is a base name plus one suffix per flag, in a fixed order: with both flags on it
    // reads "asbace,esquerda,repete10".
    QString regra = QStringLiteral("asbace");
    if (perfil.chave.daEsquerda)
        regra += QStringLiteral(",esquerda");
    if (perfil.chave.repeteNoDez)
        regra += QStringLiteral(",repete10");
    // Skips the first 19 digits (bank, currency, check digit, due factor and amount), so a
    // 44-digit code leaves the 25 of the free field.
    const QJsonObject lado{{QStringLiteral("chave"), codigo.mid(19)}, {QStringLiteral("regra"), regra},
                           {QStringLiteral("banco"), perfil.Numero}};
    writeArtifact(QStringLiteral("boleto"), QStringLiteral("chaves/") + nome + QStringLiteral(".json"), QJsonDocument(lado).toJson());
}

// Writes the remittance bytes exactly as generated and, beside them, what a reader needs to check
// them: layout, bank, permitted record lengths, detail types and the expected amounts in cents.
void deixarRemessa(const QString &nome, const QByteArray &conteudo, const Boleto &b, const QStringList &valores)
{
    writeArtifact(QStringLiteral("boleto"), QStringLiteral("remessas/") + nome + QStringLiteral(".rem"), conteudo);
    // The same flag picks the list of lengths and the layout number written below, so the two
    // cannot disagree.
    const bool c240 = b.layoutRemessa == LayoutRemessa::c240;
    QJsonArray comprimentos;
    for (int n : c240 ? b.banco().perfil().comprimentos240 : b.banco().perfil().comprimentos400)
        comprimentos.append(n);
    const QJsonObject lado{{QStringLiteral("layout"), c240 ? 240 : 400},
                           {QStringLiteral("banco"), b.banco().Numero()},
                           {QStringLiteral("tipo"), b.banco().perfil().tipoCobranca},
                           {QStringLiteral("comprimentos"), comprimentos},
                           // Banco do Brasil's and CrediSIS's long-agreement detail is of type 7, Ailos's
                           // always; Bradesco's type 7 is the guarantor's.
                           {QStringLiteral("tipos_de_detalhe"), QList<int>{1, 85, 97}.contains(b.banco().Numero())
                                                                    ? QStringLiteral("17")
                                                                    : QStringLiteral("1")},
                           {QStringLiteral("valores_centavos"), QJsonArray::fromStringList(valores)}};
    writeArtifact(QStringLiteral("boleto"), QStringLiteral("remessas/") + nome + QStringLiteral(".json"),
                  QJsonDocument(lado).toJson());
}

// Builds a print case with at least the number of titles asked for, repeating the first one as
// needed. An input that already has more keeps them all, and one without titles cannot be
// extended, since there is nothing to copy.
RunDeTeste runDoCasoDeImpressao(const QString &caso, int titulos)
{
    const QJsonObject entrada =
        QJsonDocument::fromJson(readGoldenFile(QStringLiteral(VX_BOLETO_TEST_DATA "/print/") + caso + QStringLiteral("/input.json")))
            .object();
    RunDeTeste run = montarRun(entrada);
    while (run.boleto->quantidadeDeTitulos() < titulos) {
        // Copied out before the list grows, so the copy does not depend on the first title staying
        // at the same place in memory.
        Titulo copia = run.boleto->titulo(0);
        Titulo &t = run.boleto->CriarTituloNaLista();
        t = copia;
        // The count already includes the new title: starting from one title and asking for three
        // gives X-2 and X-3, distinct from each other in the printed pages.
        t.NumeroDocumento = QStringLiteral("X-%1").arg(run.boleto->quantidadeDeTitulos());
    }
    return run;
}


// Leaves the folder with just the named files, for tests of names that depend on what is already
// there. Their content is a lone "x", as only the names matter.
void deixarSoOsArquivos(const QDir &pasta, const QStringList &arquivos)
{
    QDir d(pasta);
    // Clears first, so a folder can be reused from case to case without old names counting.
    // QDir::Files lists neither subfolders nor hidden files, and those stay.
    for (const QString &f : d.entryList(QDir::Files))
        d.remove(f);
    for (const QString &f : arquivos)
        writeFile(d.filePath(f), "x");
}

} // namespace vx::test
