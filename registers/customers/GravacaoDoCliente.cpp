/*
 * Checks a customer card and writes it together with the rows that depend on it. Salvar drives the
 * rest: conferir refuses bad input, the caller's hook may complete the entity, and preencher
 * copies the loose fields of the card into it. Inside one transaction the customer row, the open
 * titles, the postal code and the addresses then follow in that order. The entity is the channel
 * between the steps: what preencher sets is what gravarLinha binds and what ajustarTitulos
 * compares. The addresses are written from the row read back, because a new customer gets his code
 * only from the insert.
 */
#include "registers/customers/GravacaoDoCliente.h"

#include "core/db/Dialect.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Texts.h"
#include "registers/customers/ParametrosDoRegistro.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// The columns the save writes, as the entity names them; the insert adds
// CDEMP, HOSTNAME and IP, and NASCTOCLI goes only when a birth date was
// typed.
const char *const ColunasGravadas[] = {
    "DECLI", "FANTCLI", "ENDCLI", "NUMCLI", "COMPCLI", "BAICLI", "CIDCLI", "ESTCLI", "CEPCLI", "DDDCLI", "FONECLI",
    "RAMALCLI", "FAXCLI", "CELCLI", "DDDCEL", "CONTATO", "DDDCONT", "RAMAL_EMPRE", "EMAILCLI", "SITECLI", "RESPCLI",
    "FONERESPCLI", "TIPOCLI", "INSC_RGCLI", "INSCMUN", "ORGAOEMISRG", "UFEMISRG_IE", "SUFRAMA", "INCENTIV", "ATIVOCLI",
    "PRRURAL", "RETISS", "MENSALSN", "CalcularIcmsST", "AVAL_CLI", "OCSN", "MSNVEND", "SPCPAI", "SPCMAE", "DATASPC",
    "DATASER", "USUCHEK", "CFOPCLI", "GRUPOCLI", "OBSCLI1", "OBSCLI2", "OBSCLI3", "OBSCLI4", "OBSCLI5", "ENDENT",
    "BAIENT", "CEPENT", "CIDENT", "ESTENT", "COMENT", "PREFCLI", "ENDCOB", "BAICOB", "CEPCOB", "CIDCOB", "ESTCOB",
    "COMPCOB", "REFCOB", "CNPJ_CPFCLI", "PORTCLI", "PRECPRA", "CODBLOQ", "CODVENCLI", "PERCOMRESP", "LMTCREDCLI",
    "ALIQINTERNA", "CONV", "USOEXCLU", "CLIATAC", "DATACADCLI", "CREATEDAT", "USUCADCLI", "DATAULTALT", "UPDATEDAT",
    "DIAVENCTO", "CODBAICLI", "CODCIDCLI", "RECEBEDESCONTONOBOLETO", "PERCENTUALDESCONTONOBOLETO",
    "DESCONTOAUTORIZADONO", "CREDITAICMS", "CNDPGTOCLI", "CSTCLI", "VenderPrecoCusto", "ISDELETED", "DescFunRural",
    // The government-purchase columns: the invoice reads them from the row.
    "orgao_do_governo", "suframa_ativa", "tipo_op_gov", "perc_red_gov",
};

// Gives the field untrimmed, so a caller that compares it or measures its length sees the blanks
// as well.
QString texto(const TT_CLI &c, const char *nome)
{
    return c.field(QString::fromLatin1(nome)).toString();
}

// A field holding only blanks counts as empty.
bool vazio(const TT_CLI &c, const char *nome)
{
    return texto(c, nome).trimmed().isEmpty();
}

// A decimal typed in an edit, punctuation of thousands removed; blank is 0.
Currency decimalDigitado(const QString &digitado, const char *campo)
{
    // "1.234,50" is parsed as "1234,50". A text made only of punctuation, such as "-", is left
    // blank and so gives 0 instead of a refusal.
    const QString t = TiraPontuacao(digitado).trimmed();
    if (t.isEmpty())
        return {};
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw RecusaDoCliente(u"'%1' não é um número válido."_s.arg(digitado.trimmed()), QString::fromLatin1(campo));
    return *v;
}

// An untouched mask "  /  /    " is blank, but a partly typed "12/  /    " is not: it goes on to
// the date parser in preencher and is refused there.
bool dataVazia(const QString &digitado)
{
    QString t = digitado;
    t.remove(u'/').remove(u' ').remove(u'_');
    return t.isEmpty();
}

} // namespace

GravacaoDoCliente::GravacaoDoCliente(Session &session, AmbienteDaGravacao ambiente)
    : m_session(session), m_ambiente(std::move(ambiente))
{
    // The moment is fixed once here, so the date columns that preencher sets agree with one
    // another. A caller may pass its own moment instead.
    if (!m_ambiente.agora.isValid())
        m_ambiente.agora = QDateTime::currentDateTime();
}

// The raw values are ten-thousandths, and their product is held in 128 bits because two large
// 64-bit amounts could overflow. For 5,00 % of 123,45 it is 50000 × 1234500 = 61725000000, which
// divided by 1000000 gives 61725, that is 6,1725.
Currency GravacaoDoCliente::DescontoNoBoleto(Currency percentual, Currency valor)
{
    // raw(p) × raw(v) is the discount in 10⁻¹⁰ of a unit of 100 %; one
    // rounding back to ten-thousandths.
    const __int128 produto = __int128(percentual.raw()) * valor.raw();
    const __int128 divisor = __int128(100) * Currency::Scale;
    __int128 q = produto / divisor;
    const __int128 r = produto % divisor;
    // The division truncates toward zero, so a remainder of half the divisor or more moves the
    // result one step away from zero. 2,5 % of 0,01 gives 2500000: quotient 2, remainder 500000,
    // result 3 (0,0003); the same amount negative gives -3.
    if ((r < 0 ? -r : r) * 2 >= divisor)
        q += produto < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(q));
}

// The document is compared exactly, so it must come in the form preencher stores, without
// punctuation or blanks. The customer's own row is not left out, which is why the search suits
// only a card not yet saved.
QString GravacaoDoCliente::ClienteIdentico(const QString &documento, const QString &inscricao, int empresa)
{
    // The registration compares regardless of case: "ISENTO" typed here and
    // "Isento" written elsewhere are the same exemption.
    // A deleted customer no longer counts: nothing can open him, and he
    // would stop his documents from ever being registered again.
    QString sql = u"SELECT cdcli, decli FROM t_cli WHERE cnpj_cpfcli = ? AND %1 AND isdeleted = ?"_s.arg(
        m_session.dialect().ciEquals(u"insc_rgcli"_s, u"?"_s));
    // The values follow the order of the placeholders; the company comes last because its
    // condition is appended last.
    QVariantList valores{documento, inscricao, false};
    if (empresa >= 0) {
        sql += u" AND cdemp = ?"_s;
        valores << empresa;
    }
    // With several matches the message names the lowest code.
    sql += u" ORDER BY cdcli"_s;
    QSqlQuery q = m_session.exec(sql, valores);
    QString achado;
    if (q.next())
        achado = u"Cliente já cadastrado com o Código/Nome %1 - %2"_s.arg(q.value(0).toString(),
                                                                         q.value(1).toString().trimmed());
    q.finish();
    return achado;
}

// `validar` is both read and written: its incoming value decides the CPF/CNPJ check, and the
// configured value replaces it further down. A refusal before that point leaves the flag as it
// was.
void GravacaoDoCliente::conferir(FichaDoCliente &ficha, bool &validar)
{
    TT_CLI &c = ficha.cliente;
    const QString tipo = texto(c, "TIPOCLI").trimmed();
    if (tipo != u"F"_s && tipo != u"J"_s)
        throw RecusaDoCliente(u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s, u"TIPOCLI"_s);
    if (vazio(c, "DECLI"))
        throw RecusaDoCliente(u"Informe o Nome do Cliente"_s, u"DECLI"_s);

    const QString documento = ficha.documento.trimmed();
    if (validar) {
        if (tipo == u"J"_s) {
            if (documento.isEmpty() || ficha.documento.left(14) == u"00000000000000"_s)
                throw RecusaDoCliente(u"Informe o CNPJ"_s, u"CNPJ_CPFCLI"_s);
            // A type "J" customer may carry a document of up to 11 characters, which is then
            // tested as a CPF; a longer one is tested as a CNPJ.
            if (documento.size() > 11) {
                if (!Validador::ValidarCNPJ(documento).isEmpty())
                    throw RecusaDoCliente(u"\rCNPJ inválido"_s, u"CNPJ_CPFCLI"_s);
            } else if (!Validador::ValidarCPF(documento).isEmpty()) {
                throw RecusaDoCliente(u"\r CPF inválido"_s, u"CNPJ_CPFCLI"_s);
            }
        } else {
            if (documento.isEmpty())
                throw RecusaDoCliente(u"Informe o CPF"_s, u"CNPJ_CPFCLI"_s);
            if (!Validador::ValidarCPF(documento).isEmpty())
                throw RecusaDoCliente(u"\rCPF inválido"_s, u"CNPJ_CPFCLI"_s);
        }
    }
    if (tipo == u"J"_s) {
        struct Obrigatorio
        {
            const char *campo;
            const char *mensagem;
        };
        // The first empty field in this order is the one reported and focused. Salvar later
        // demands street, district and postal code of both types, so only the registration, its
        // state and the number are required of type "J" alone.
        for (const Obrigatorio &o : {Obrigatorio{"INSC_RGCLI", "Informe a Inscrição Estadual"},
                                     Obrigatorio{"UFEMISRG_IE", "Informe a Unidade da Federação"},
                                     Obrigatorio{"BAICLI", "Informe o Bairro"},
                                     Obrigatorio{"ENDCLI", "Informe o Endereço do Cliente!"},
                                     Obrigatorio{"NUMCLI", "Informe o N* do Cliente!"},
                                     Obrigatorio{"CEPCLI", "Informe o CEP do Cliente!"}})
            if (vazio(c, o.campo))
                throw RecusaDoCliente(QString::fromUtf8(o.mensagem), QString::fromLatin1(o.campo));
    }
    // This holds for both types and counts characters: "69020000" passes, while "69020-000" has
    // nine and is refused.
    if (texto(c, "CEPCLI").size() != 8)
        throw RecusaDoCliente(u"CEP informado é inválido!"_s, u"CEPCLI"_s);

    // From here on the configured value counts. A save that came in with the flag off therefore
    // skips the document check but still tests the state registration when VALCADCLI is on, and
    // the next save with the same flag tests the document too.
    validar = m_ambiente.valcadcli;
    if (tipo == u"J"_s && validar
        && !Validador::Validar(Validador::TipoDocto::InscEstadual, texto(c, "INSC_RGCLI").trimmed(),
                               texto(c, "UFEMISRG_IE").trimmed())
                .isEmpty())
        throw RecusaDoCliente(u"\rInscrição Estadual inválida"_s, u"INSC_RGCLI"_s);

    const QString inscricao = texto(c, "INSC_RGCLI");
    // Stripped in the same way as preencher does, so that the search compares like with like:
    // "123.456.789-09" is looked up as "12345678909".
    const QString guardado = TiraPontuacao(documento).remove(u' ');
    // Only a new card is looked up, since an edited one would find its own row. The zero-filled
    // CPF and "ISENTO" are skipped because different customers can share them, and a blank value
    // identifies nobody.
    if (ficha.estado == EstadoDaFicha::Insercao && guardado != u"00000000000"_s && inscricao != u"ISENTO"_s
        && !guardado.isEmpty() && !inscricao.isEmpty()) {
        const QString identico = ClienteIdentico(guardado, inscricao, ficha.empresaCadastro);
        if (!identico.isEmpty())
            throw RecusaDoCliente(identico, u"CNPJ_CPFCLI"_s);
    }
}

// Can still refuse a number, a payment condition or a date halfway through. The entity then keeps
// the fields set so far, but no row has been written, as Salvar opens the transaction afterwards.
void GravacaoDoCliente::preencher(FichaDoCliente &ficha)
{
    TT_CLI &c = ficha.cliente;
    auto sn = [](bool v) { return v ? u"S"_s : u"N"_s; };
    const bool novo = ficha.estado == EstadoDaFicha::Insercao;
    c.setField(u"CNPJ_CPFCLI", TiraPontuacao(ficha.documento.trimmed()).remove(u' '));
    c.setField(u"USOEXCLU", sn(ficha.exclusivo));
    c.setField(u"CLIATAC", sn(ficha.compraAtacado));
    c.setField(u"RECEBEDESCONTONOBOLETO", sn(ficha.temDesconto));
    // Kept as a Currency, because ajustarTitulos reads the field back as one to compare it with
    // the percentage that was loaded.
    c.setField(u"PERCENTUALDESCONTONOBOLETO",
               QVariant::fromValue(decimalDigitado(ficha.percentualDesconto, "PERCENTUALDESCONTONOBOLETO")));
    c.setField(u"DESCONTOAUTORIZADONO", ficha.antecipado ? u"A"_s : u"V"_s);
    c.setField(u"CREDITAICMS", sn(ficha.creditaIcms));
    c.setField(u"VenderPrecoCusto", sn(ficha.venderPrecoCusto));
    c.setField(u"suframa_ativa", sn(ficha.suframaAtiva));
    c.setField(u"orgao_do_governo", ficha.orgaoDoGoverno);
    c.setField(u"tipo_op_gov", ficha.tipoOperacaoGoverno);
    c.setField(u"perc_red_gov",
               decimalDigitado(ficha.percentualReducaoGoverno, "perc_red_gov").toDouble());
    c.setField(u"DescFunRural", QVariant::fromValue(decimalDigitado(ficha.funrural, "DescFunRural")));
    // A blank payment condition, like a blank CST below, leaves the value the entity already
    // holds.
    if (!ficha.condicaoPagamento.trimmed().isEmpty()) {
        bool ok = false;
        const int condicao = ficha.condicaoPagamento.trimmed().toInt(&ok);
        if (!ok)
            throw RecusaDoCliente(u"'%1' não é uma condição de pagamento válida."_s.arg(ficha.condicaoPagamento.trimmed()),
                                  u"CNDPGTOCLI"_s);
        c.setField(u"CNDPGTOCLI", condicao);
    }
    if (!ficha.cst.trimmed().isEmpty())
        c.setField(u"CSTCLI", ficha.cst.trimmed());
    // Inactive is "Cliente Ativo" unchecked, never the deletion mark: a
    // customer marked deleted here could not be opened again to be made
    // active (the register and its lookup skip deleted rows, and the list of
    // inactive customers would open a blank card whose save makes a second
    // customer). Deleting is the delete button's, with its check of sales;
    // the sale refuses an inactive customer by his "N".
    c.setField(u"ISDELETED", false);
    // An existing registration date survives every edit; only a new card or a missing date takes
    // the current day, at midnight. CREATEDAT is then made to repeat it.
    if (novo || !c.field(u"DATACADCLI").toDateTime().isValid())
        c.setField(u"DATACADCLI", QDateTime(m_ambiente.agora.date(), QTime()));
    c.setField(u"CREATEDAT", c.field(u"DATACADCLI"));
    c.setField(u"DATAULTALT", m_ambiente.agora);
    c.setField(u"UPDATEDAT", m_ambiente.agora);
    c.setField(u"USUCADCLI", m_ambiente.usuario);
    c.setField(u"DIAVENCTO", ficha.diaVencimento);
    c.setField(u"CODBAICLI", ficha.codbaicli);
    c.setField(u"CODCIDCLI", ficha.codcidcli);
    if (!dataVazia(ficha.nascimento)) {
        const QDate d = QDate::fromString(ficha.nascimento.trimmed(), u"dd/MM/yyyy"_s);
        if (!d.isValid())
            throw RecusaDoCliente(u"Data inválida"_s, u"NASCTOCLI"_s);
        c.setField(u"NASCTOCLI", QDateTime(d, QTime()));
    }
    // Set on insertion only. An edited row keeps its company, which the update uses in its WHERE
    // clause to find it.
    if (novo) {
        c.setField(u"CDEMP", m_ambiente.replica ? m_ambiente.empresaLogada : 1);
        c.setField(u"HOSTNAME", m_ambiente.hostname);
        c.setField(u"IP", m_ambiente.ip);
    }
}

// Returns the customer's code, new or existing. Must run after preencher, since it binds what the
// entity holds, and inside the caller's transaction.
int GravacaoDoCliente::gravarLinha(FichaDoCliente &ficha)
{
    const TT_CLI &c = ficha.cliente;
    const bool novo = ficha.estado == EstadoDaFicha::Insercao;
    QStringList nomes;
    for (const char *n : ColunasGravadas)
        nomes << QString::fromLatin1(n);
    // The same test as in preencher: with a blank birth date the column is left out, so an update
    // keeps the stored date.
    if (!dataVazia(ficha.nascimento))
        nomes << u"NASCTOCLI"_s;
    if (novo)
        nomes << u"CDEMP"_s << u"HOSTNAME"_s << u"IP"_s;
    QVariantList valores;
    QStringList colunas;
    // Columns and values grow in step because the statements bind by position. The column looked
    // up is dereferenced at once, so each listed name must be one the entity has.
    for (const QString &n : nomes) {
        colunas << ColunaDoRegistro(c, n)->columnName();
        valores << ParametroDoRegistro(c, n);
    }
    if (novo) {
        // The guard of an identical customer (same name, registration and
        // document): named to the user instead of saving nothing in silence.
        // Name and registration compare regardless of case, so a customer
        // another screen stored as "Maria Souza" is the one typed here in
        // capitals.
        const Dialect &dialect = m_session.dialect();
        // Wider than the search in conferir in one way and narrower in another: it covers every
        // company and does not skip "ISENTO", but the name must match as well.
        const QVariant existente = m_session.scalar(
            u"SELECT cdcli FROM t_cli WHERE %1 AND %2 AND cnpj_cpfcli = ? AND isdeleted = ? ORDER BY cdcli"_s.arg(
                dialect.ciEquals(u"decli"_s, u"?"_s), dialect.ciEquals(u"insc_rgcli"_s, u"?"_s)),
            {texto(c, "DECLI"), texto(c, "INSC_RGCLI"), texto(c, "CNPJ_CPFCLI"), false});
        if (existente.isValid()) {
            const QString nome = m_session.scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {existente}).toString();
            throw RecusaDoCliente(
                u"Cliente já cadastrado com o Código/Nome %1 - %2"_s.arg(existente.toString(), nome.trimmed()),
                u"CNPJ_CPFCLI"_s);
        }
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << u"?"_s;
        // The code comes back from the insert itself, and Salvar needs it to read the stored row.
        const QVariant codigo = m_session.scalar(u"INSERT INTO t_cli (%1) VALUES (%2) RETURNING cdcli"_s.arg(
                                                     colunas.join(u", "_s), marcas.join(u", "_s)),
                                                 valores);
        return codigo.toInt();
    }
    QStringList sets;
    for (const QString &col : colunas)
        sets << col + u" = ?"_s;
    const int cdcli = c.field(u"CDCLI").toInt();
    // A customer deleted on another terminal while his card was open here is
    // not written back: the save would clear his deletion mark and bring
    // him back in silence.
    valores << cdcli << c.field(u"CDEMP").toInt() << false;
    // The values of the WHERE clause were appended after those of the SET list, matching the
    // placeholders. Any count but one stops the save with a plain Error, which, unlike a
    // RecusaDoCliente, names no field to focus.
    if (m_session.command(u"UPDATE t_cli SET %1 WHERE cdcli = ? AND cdemp = ? AND isdeleted = ?"_s.arg(
                              sets.join(u", "_s)),
                          valores)
        != 1)
        throw Error(u"O cliente %1 não foi encontrado para a alteração; pode ter sido excluído em outro terminal."_s.arg(
            cdcli));
    return cdcli;
}

// Recalculates the discount of the customer's titles with status "A" when an edit changed the
// percentage. With 5,00 loaded and 3,00 saved, a title of 200,00 goes to 6,00; an unchanged
// percentage touches no title.
void GravacaoDoCliente::ajustarTitulos(const FichaDoCliente &ficha, int cdcli)
{
    const Currency percentual = ficha.cliente.field(u"PERCENTUALDESCONTONOBOLETO").value<Currency>();
    if (ficha.estado != EstadoDaFicha::Edicao || percentual == ficha.percentualCarregado)
        return;
    QSqlQuery q = m_session.exec(u"SELECT autocod, valtit FROM t_rec WHERE codcli = ? AND empcli = ? AND statit = 'A'"_s,
                                 {cdcli, ficha.cliente.field(u"CDEMP").toInt()});
    // The updates are gathered first and run after the query is finished, so t_rec is not changed
    // while its rows are still being read.
    QList<BatchStatement> ajustes;
    while (q.next())
        ajustes << BatchStatement{
            u"UPDATE t_rec SET descontonoboleto = ? WHERE autocod = ?"_s,
            {DescontoNoBoleto(percentual, Currency::fromVariant(q.value(1))).toVariant(), q.value(0)}};
    q.finish();
    if (!ajustes.isEmpty())
        m_session.runBatch(ajustes);
}

// Adds the postal code only when the table lacks it; an entry already there is never overwritten
// by the customer's address. The code is bound twice, as the value and for the existence test, and
// the state fills both estado and uf.
void GravacaoDoCliente::guardarCep(const TT_CLI &c)
{
    const QString cep = texto(c, "CEPCLI");
    m_session.command(u"INSERT INTO t_cep (cep, endereco, bairro, cidade, estado, uf) SELECT ?, ?, ?, ?, ?, ? "
                      "WHERE NOT EXISTS (SELECT 1 FROM t_cep WHERE cep = ?)"_s,
                      {cep, texto(c, "ENDCLI"), texto(c, "BAICLI"), texto(c, "CIDCLI"), texto(c, "ESTCLI"),
                       texto(c, "ESTCLI"), cep});
}

// Needs the row as read back from the database: the entity of a new card has no CDCLI yet, and the
// addresses are keyed by it.
void GravacaoDoCliente::gravarEnderecos(const TT_CLI &c)
{
    struct Endereco
    {
        const char *tipo;
        const char *rua, *bairro, *cep, *cidade, *uf, *complemento;
    };
    const int cdcli = c.field(u"CDCLI").toInt();
    const int cdemp = c.field(u"CDEMP").toInt();
    // This is SQL text placed in the statements, not a bound value, so these timestamps come from
    // the database and not from m_ambiente.agora.
    const QString agora = m_session.dialect().now();
    for (const Endereco &e : {Endereco{"COM", "ENDCLI", "BAICLI", "CEPCLI", "CIDCLI", "ESTCLI", "COMPCLI"},
                              Endereco{"ENT", "ENDENT", "BAIENT", "CEPENT", "CIDENT", "ESTENT", "COMENT"},
                              Endereco{"COB", "ENDCOB", "BAICOB", "CEPCOB", "CIDCOB", "ESTCOB", "COMPCOB"}}) {
        // A page without a street leaves its address as it was.
        if (vazio(c, e.rua))
            continue;
        // Set before the writes and cleared only after the loop, so an exception leaves the name
        // of the address being written for EtapaDaFalha.
        m_etapa = u"PERSISTIR_ENDERECO_CLIENTE."_s + QLatin1String(e.tipo);
        const QVariantList dados{texto(c, e.rua), texto(c, "NUMCLI"), texto(c, e.bairro), texto(c, e.cep),
                                 texto(c, e.cidade), texto(c, e.uf), texto(c, e.complemento)};
        // In T_ENDCLI the column ENDCLI receives the company's number, whereas in T_CLI the column
        // of that name is the street.
        const QVariantList chave{cdcli, cdemp, QString::fromLatin1(e.tipo)};
        // The update is tried first and the insert follows only when it matched no row, which
        // keeps one row per type. It also clears the deletion mark, so an address deleted earlier
        // comes back into use.
        const int alteradas = m_session.command(
            u"UPDATE T_ENDCLI SET LOGRADOURO = ?, NUMERO = ?, BAIRRO = ?, CEP = ?, CIDADE = ?, UF = ?, COMPLEMENTO = ?, "
            "UPDATEDAT = %1, ISDELETED = ? WHERE CDCLI = ? AND ENDCLI = ? AND TIPO_ENDERECO = ?"_s.arg(agora),
            dados + QVariantList{false} + chave);
        if (alteradas == 0)
            m_session.command(u"INSERT INTO T_ENDCLI (CDCLI, ENDCLI, CDEMP, TIPO_ENDERECO, LOGRADOURO, NUMERO, BAIRRO, "
                              "CEP, CIDADE, UF, COMPLEMENTO, CREATEDAT, UPDATEDAT, ISDELETED) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1, %1, ?)"_s.arg(agora),
                              QVariantList{cdcli, cdemp, cdemp, QString::fromLatin1(e.tipo)} + dados
                                  + QVariantList{false});
    }
    m_etapa.clear();
}

bool GravacaoDoCliente::Salvar(FichaDoCliente &ficha, bool &validar, const std::function<void(TT_CLI &)> &aposConferir)
{
    m_etapa.clear();
    // The checks and the hook run even for a card in browse state, so such a call can still raise
    // a refusal or change `validar` before it returns false.
    conferir(ficha, validar);
    if (aposConferir)
        aposConferir(ficha.cliente);
    if (ficha.estado == EstadoDaFicha::Consulta)
        return false;
    preencher(ficha);
    static const char *const Obrigatorios[] = {"DECLI", "FANTCLI", "ENDCLI", "BAICLI",
                                               "CIDCLI", "ESTCLI", "FONECLI", "CEPCLI"};
    // Checked after the hook and preencher, so what they filled in counts. These fields are
    // required of both types of customer.
    for (const char *campo : Obrigatorios)
        if (vazio(ficha.cliente, campo))
            throw RecusaDoCliente(u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s,
                                  QString::fromLatin1(campo));

    Transaction tx(m_session);
    const int cdcli = gravarLinha(ficha);
    ajustarTitulos(ficha, cdcli);
    guardarCep(ficha.cliente);
    // Read within the transaction, so it sees the row just written, and the card later receives
    // the stored values.
    auto lido = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_session)).Find(cdcli);
    gravarEnderecos(*lido);
    tx.commit();
    // The card changes state only after the commit. When a write fails it stays in insertion or
    // editing, and the save can be tried again.
    ficha.cliente = *lido;
    ficha.estado = EstadoDaFicha::Consulta;
    return true;
}

} // namespace vx::registers
