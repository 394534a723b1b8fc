/*
 * Validates and stores an optician's customers and their eye prescriptions, and builds the two
 * printed reports about them. Gravar runs Conferir first and writes T_CLI when no failure comes
 * back, adding an unknown postal code to T_CEP along the way. Prescriptions go through
 * GravarReceita and ReceitasDoCliente, which share the column names of ColunasDaRefracao with the
 * printed grid. The report builders do not query the database: the caller first gathers the
 * customer, the prescriptions, the store and the sale's items and passes them in.
 */
#include "registers/auxiliary/ClienteDaOtica.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Band.h"
#include "core/report/Context.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace sql = procedures::sql;

namespace {

// The columns the form writes, in the statement's order (T_CLI).
const QStringList &ColunasGravadas()
{
    // These names are also the keys looked up in DadosDoCliente. An update sets the whole list, so
    // a caller editing a customer must hand over the complete row, not just the changed fields.
    // CDCLI and CDEMP are left out because they form the key and are handled apart.
    static const QStringList c = u"CELCLI OCSN MSNVEND COMENT INSCMUN OBSCLI5 DATASPC DATASER USUCHEK SPCMAE SPCPAI "
                                 "FANTCLI DECLI ENDCLI BAICLI CEPCLI CIDCLI ESTCLI DDDCLI CFOPCLI FONECLI RAMALCLI "
                                 "FAXCLI EMAILCLI SITECLI CNPJ_CPFCLI INSC_RGCLI CNDPGTOCLI PORTCLI PRECPRA ENDCOB "
                                 "BAICOB CEPCOB CIDCOB ESTCOB RESPCLI FONERESPCLI PERCOMRESP ENDENT BAIENT CEPENT "
                                 "CIDENT ESTENT PREFCLI LMTCREDCLI CODBLOQ AVAL_CLI CODVENCLI USOEXCLU DATACADCLI "
                                 "USUCADCLI NASCTOCLI OBSCLI1 OBSCLI2 OBSCLI3 OBSCLI4 TIPOCLI ATIVOCLI ORGAOEMISRG "
                                 "UFEMISRG_IE CLIATAC INCENTIV SUFRAMA REFCOB COMPCOB ALIQINTERNA NUMCLI DATAULTALT "
                                 "DIAVENCTO CONV GRUPOCLI CODBAICLI CODCIDCLI MENSALSN PRRURAL RETISS COMPCLI DDDCONT "
                                 "RAMAL_EMPRE DDDCEL CONTATO PROFISSAO ESTADOCIVIL CASA_PROP TEMPO EMP_TRABALHA "
                                 "END_EMPRE BAI_EMPRE FONE_EMPRE TEMP_SERV RENDA_EMPRE OUTRA_RENDA CONJUGE EMPRE_CONJ "
                                 "END_EMP_CONJ BAI_EMP_CONJ FON_EMP_CONJ RAM_EMP_CONJ TEMP_SER_CONJ PAI MAE NOME_PAREN "
                                 "NOME_AMIGO SEGCLI UPDATEDAT"_s.split(u' ');
    return c;
}

// A key that is missing from the data reads as an empty text, so the checks treat it like a blank
// field.
QString texto(const DadosDoCliente &d, const char *coluna)
{
    return d.value(QString::fromLatin1(coluna)).toString();
}

bool vazio(const QVariant &v)
{
    // Text made of spaces alone counts as empty too.
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

std::optional<FalhaDoCadastro> falha(const QString &mensagem, const char *campo, bool primeiraAba = false)
{
    // Wrapped in an optional so that a check can return it directly; `campo` is the column key of
    // the field at fault.
    return FalhaDoCadastro{mensagem, QString::fromLatin1(campo), primeiraAba};
}

} // namespace

CadastroDeClienteDaOtica::CadastroDeClienteDaOtica(Session &session, AmbienteDoCadastroOtica ambiente)
    : m_session(session), m_ambiente(std::move(ambiente))
{
}

// The checks run in a fixed order and the first failure ends them, so one problem is reported at a
// time; nullopt means the data passed. `novo` matters just for the duplicate search at the end.
std::optional<FalhaDoCadastro> CadastroDeClienteDaOtica::Conferir(const DadosDoCliente &d, bool novo)
{
    const QString tipo = texto(d, "TIPOCLI").trimmed().toUpper();
    if (tipo != u"F" && tipo != u"J")
        return falha(u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s, "TIPOCLI");
    if (texto(d, "DECLI").trimmed().isEmpty())
        return falha(u"Informe o Nome do Cliente"_s, "DECLI");
    const QString documento = texto(d, "CNPJ_CPFCLI").trimmed();
    // With this setting off, even an empty document passes; the later checks still run.
    if (m_ambiente.validarDocumentos) {
        if (tipo == u"J") {
            // Length tells the two documents apart: an 11-digit CPF falls below 12 characters, a
            // 14-digit CNPJ does not. The same test picks both the validator and the message.
            if (documento.isEmpty() || documento.left(14) == u"00000000000000")
                return falha(u"Informe o CNPJ"_s, "CNPJ_CPFCLI");
            // A company registered by its owner's CPF is checked as a CPF.
            if (documento.size() < 12 ? !CPFValido(documento) : !CNPJValido(documento))
                return falha(documento.size() < 12 ? u"\r CPF inválido"_s : u"\r CNPJ inválido"_s, "CNPJ_CPFCLI");
        } else {
            if (documento.isEmpty())
                return falha(u"Informe o CPF"_s, "CNPJ_CPFCLI");
            if (!CPFValido(documento))
                return falha(u"\rCPF inválido"_s, "CNPJ_CPFCLI");
        }
    }
    const QString inscricao = texto(d, "INSC_RGCLI").trimmed();
    const QString uf = texto(d, "ESTCLI").trimmed().toUpper();
    if (tipo == u"J") {
        if (inscricao.isEmpty())
            return falha(u"Informe a Inscrição Estadual"_s, "INSC_RGCLI");
        // Both codes must be filled before the query runs, and the neighbourhood code must exist
        // in T_BAI. An unknown code gets the same message as a blank one.
        const bool bairro = !vazio(d.value(u"CODCIDCLI"_s)) && !vazio(d.value(u"CODBAICLI"_s))
                            && m_session.scalar(u"SELECT 1 FROM T_BAI WHERE AUTOCOD = ?"_s,
                                                {d.value(u"CODBAICLI"_s).toString().trimmed().toInt()})
                                   .isValid();
        if (!bairro)
            return falha(u"Informe o Bairro"_s, "CODBAICLI");
        if (texto(d, "ENDCLI").trimmed().isEmpty())
            return falha(u"Informe o Endereço do Cliente!"_s, "ENDCLI");
        if (texto(d, "NUMCLI").trimmed().isEmpty())
            return falha(u"Informe o Nº do Cliente!"_s, "NUMCLI");
        if (texto(d, "CEPCLI").trimmed().isEmpty())
            return falha(u"Informe o CEP do Cliente!"_s, "CEPCLI");
    }
    // Applies to both kinds of customer and measures the text untrimmed: "12345-678" has 9
    // characters and is refused. For a person, an empty postal code is caught here.
    if (texto(d, "CEPCLI").size() != 8)
        return falha(u"CEP informado é inválido!"_s, "CEPCLI");
    if (tipo == u"J") {
        // Zero accepts the registration for that state, 1 refuses it and any other result blames
        // the registration or the state. This runs for companies only, after their address fields
        // were found filled.
        switch (Validador::ConsisteInscricaoEstadual(inscricao, uf)) {
        case 0:
            break;
        case 1:
            return falha(u"Inscrição inválida para "_s + uf, "TIPOCLI", true);
        default:
            return falha(u"Insc.Estadual ou UF inválido"_s, "TIPOCLI", true);
        }
    }
    // Placeholder values are shared by many customers and would match strangers, so an all-zero
    // CPF, "ISENTO" in any case, or a blank on either side skips the search. A duplicate needs
    // both document and registration to match; one alone is accepted.
    if (novo && documento != u"00000000000" && inscricao.toUpper() != u"ISENTO" && !documento.isEmpty()
        && !inscricao.isEmpty()) {
        QSqlQuery q = m_session.exec(u"SELECT CDCLI, DECLI FROM T_CLI WHERE CDEMP = ? AND CNPJ_CPFCLI = ? AND "
                                     "INSC_RGCLI = ? ORDER BY CDCLI"_s,
                                     {m_ambiente.empresa, documento, inscricao});
        if (q.next()) {
            // The text is built before finish(), which discards the row it reads from. With
            // several matches, the lowest code is named.
            const QString m = u"Cliente já cadastrado com o Código/Nome %1 - %2"_s.arg(q.value(0).toString(),
                                                                                    q.value(1).toString().trimmed());
            q.finish();
            return falha(m, "CNPJ_CPFCLI");
        }
    }
    return std::nullopt;
}

// Returns the customer's code, or 0 with `f` filled when a check fails, in which case nothing is
// written. On a pass `f` is emptied, so an old failure does not linger. Database errors come out
// as exceptions, not through `f`.
int CadastroDeClienteDaOtica::Gravar(const DadosDoCliente &dados, bool novo, std::optional<FalhaDoCadastro> &f)
{
    f = Conferir(dados, novo);
    if (f)
        return 0;
    // Works on a copy: the stamps and defaults below are not seen by the caller.
    DadosDoCliente d = dados;
    const QDateTime &agora = m_ambiente.agora;
    d[u"CNPJ_CPFCLI"_s] = texto(dados, "CNPJ_CPFCLI").trimmed();
    // The registration date is set at midnight and for new customers only; on an edit the value in
    // `dados` is written back.
    if (novo)
        d[u"DATACADCLI"_s] = QDateTime(agora.date(), QTime(0, 0));
    d[u"DATAULTALT"_s] = agora;
    // From here to DIAVENCTO, whatever the form supplied is replaced, on edits as well as on new
    // customers.
    d[u"USUCADCLI"_s] = m_ambiente.usuario;
    d[u"USOEXCLU"_s] = u"N"_s;
    d[u"CLIATAC"_s] = u"N"_s;
    d[u"DIAVENCTO"_s] = 5;
    // These go out as "0" rather than blank; a value already typed is kept.
    for (const char *c : {"TEMPO", "TEMP_SERV", "RENDA_EMPRE", "OUTRA_RENDA", "TEMP_SER_CONJ"})
        if (vazio(d.value(QString::fromLatin1(c))))
            d[QString::fromLatin1(c)] = u"0"_s;
    d[u"UPDATEDAT"_s] = agora;

    // Collected after the adjustments above, because the pairs copy the values as they are at this
    // point.
    sql::Columns colunas;
    for (const QString &c : ColunasGravadas())
        colunas << qMakePair(c, d.value(c));
    Transaction tx(m_session);
    int cdcli = 0;
    if (novo) {
        // CDEMP is added on insert only. With replication on it is the current company, otherwise
        // 1.
        colunas << qMakePair(u"CDEMP"_s, QVariant(m_ambiente.replicacao ? m_ambiente.empresa : 1));
        cdcli = sql::insert(m_session, u"T_CLI"_s, colunas, u"CDCLI"_s).toInt();
    } else {
        // On an edit both parts of the key come from the data, so the row keeps its own company
        // whatever the current one is.
        cdcli = d.value(u"CDCLI"_s).toInt();
        QStringList sets;
        QVariantList valores;
        for (const auto &[c, v] : colunas) {
            sets << c + u" = ?"_s;
            valores << sql::bind(sql::fit(u"T_CLI"_s, c, v));
        }
        // Same order as the placeholders after WHERE: customer, then company.
        valores << cdcli << d.value(u"CDEMP"_s).toInt();
        // Anything but one affected row means the key was not matched; the exception leaves before
        // tx.commit().
        if (m_session.command(u"UPDATE T_CLI SET %1 WHERE CDCLI = ? AND CDEMP = ?"_s.arg(sets.join(u", "_s)), valores)
            != 1)
            throw Error(u"O cliente %1 não foi encontrado para gravar: nada foi alterado."_s.arg(cdcli));
    }
    const QString cep = texto(d, "CEPCLI").trimmed();
    // A postal code already in T_CEP is left as it is; this customer's address does not overwrite
    // it.
    if (!cep.isEmpty() && !m_session.scalar(u"SELECT 1 FROM T_CEP WHERE CEP = ?"_s, {cep}).isValid()) {
        // The postal code is a convenience for later searches: its failure
        // leaves the customer saved.
        try {
            // The inner transaction keeps this insert apart from the customer's write. Just Error
            // is swallowed: any other exception would leave the method before the outer commit.
            Transaction doCep(m_session);
            sql::insert(m_session, u"T_CEP"_s,
                        {{u"CEP"_s, cep},
                         {u"ENDERECO"_s, texto(d, "ENDCLI")},
                         {u"BAIRRO"_s, texto(d, "BAICLI")},
                         {u"CIDADE"_s, texto(d, "CIDCLI")},
                         {u"ESTADO"_s, texto(d, "ESTCLI")},
                         {u"UF"_s, texto(d, "ESTCLI")}});
            doCep.commit();
        } catch (const Error &) {
        }
    }
    tx.commit();
    return cdcli;
}

// Near sphere is the far sphere plus the addition: -2.00 and 1.50 give -0.50. A blank box adds
// nothing, and text that is not a number raises Error instead of being taken as zero.
Currency EsferaDePerto(const QString &longe, const QString &adicao)
{
    const auto valor = [](const QString &t) {
        const QString s = t.trimmed();
        if (s.isEmpty())
            return Currency();
        const std::optional<Currency> c = Currency::parse(s);
        if (!c)
            throw Error(u"O valor \"%1\" não é um número."_s.arg(s));
        return *c;
    };
    return valor(longe) + valor(adicao);
}

// Builds 20 names from two distances, two eyes and five measures, with the measure varying
// fastest: ESFE_LOD first, ESFE_LOE sixth, ESFE_POD eleventh, ACO_POE last. They serve as column
// names, as keys of Receita::valores and as the reading order, so a change here reaches all three.
const QStringList &ColunasDaRefracao()
{
    static const QStringList c = [] {
        QStringList l;
        for (const char *perto : {"L", "P"})
            for (const char *olho : {"D", "E"})
                for (const char *medida : {"ESFE", "CILI", "EIXO", "DNP", "ACO"})
                    l << u"%1_%2O%3"_s.arg(QLatin1StringView(medida), QLatin1StringView(perto), QLatin1StringView(olho));
        return l;
    }();
    return c;
}

// Inserts when r.autocod is zero or less and updates that row otherwise, returning the number in
// both cases. `r` itself is not changed, so the caller must keep the returned number to edit the
// same prescription later.
int GravarReceita(Session &s, const Receita &r, const QString &usuario, const QDateTime &agora)
{
    if (r.numloja <= 0)
        throw Error(u"Informe qual a número da loja antes de salvar o registro!"_s);
    // The day is stored at midnight and the time as the full moment. The list serves both
    // statements, so an edit stamps them again with `agora`.
    sql::Columns colunas{{u"CODCLI"_s, r.codcli},
                         {u"DATAMOV"_s, QDateTime(agora.date(), QTime(0, 0))},
                         {u"HORAMOV"_s, agora},
                         {u"NUMLOJA"_s, r.numloja}};
    // A measure missing from r.valores is written with the default Currency rather than skipped.
    for (const QString &c : ColunasDaRefracao())
        colunas << qMakePair(c, QVariant::fromValue(r.valores.value(c)));
    colunas << qMakePair(u"DOUTOR"_s, QVariant(r.doutor)) << qMakePair(u"OBS"_s, QVariant(r.obs.toUpper()))
            << qMakePair(u"USUSTA"_s, QVariant(usuario))
            << qMakePair(u"DTSTA"_s, QVariant(QDateTime(agora.date(), QTime(0, 0))))
            << qMakePair(u"ADIC"_s, QVariant::fromValue(r.adic)) << qMakePair(u"ADICESQ"_s, QVariant::fromValue(r.adicesq));
    Transaction tx(s);
    int numero = r.autocod;
    if (numero <= 0) {
        numero = sql::insert(s, u"T_RECEITAS"_s, colunas, u"AUTOCOD"_s).toInt();
    } else {
        QStringList sets;
        QVariantList valores;
        for (const auto &[c, v] : colunas) {
            sets << c + u" = ?"_s;
            valores << sql::bind(sql::fit(u"T_RECEITAS"_s, c, v));
        }
        // Added after the loop because the WHERE placeholder comes last.
        valores << numero;
        if (s.command(u"UPDATE T_RECEITAS SET %1 WHERE AUTOCOD = ?"_s.arg(sets.join(u", "_s)), valores) != 1)
            throw Error(u"Receita não existente ou cadastrada para outro Cliente!"_s);
    }
    tx.commit();
    return numero;
}

// Lists the customer's prescriptions from the highest number down. A positive `numero` narrows the
// list to that one but keeps the customer condition, so another customer's number gives an empty
// list.
QList<Receita> ReceitasDoCliente(Session &s, int codcli, int numero)
{
    // Thirteen fixed columns, read below as 0 to 12, come before the refraction names. Adding one
    // here shifts the indexes after it, including the 13 where the refraction starts.
    QString sql = u"SELECT AUTOCOD, CODCLI, NUMLOJA, DOUTOR, OBS, ADIC, ADICESQ, DATAMOV, HORAMOV, DATAENT, HORAENT, "
                  "NRVEN, USUSTA, %1 FROM T_RECEITAS WHERE CODCLI = ?"_s
                      .arg(ColunasDaRefracao().join(u", "_s));
    QVariantList valores{codcli};
    if (numero > 0) {
        sql += u" AND AUTOCOD = ?"_s;
        valores << numero;
    }
    QList<Receita> l;
    QSqlQuery q = s.exec(sql + u" ORDER BY AUTOCOD DESC"_s, valores);
    while (q.next()) {
        Receita r;
        r.autocod = q.value(0).toInt();
        r.codcli = q.value(1).toInt();
        // raw() counts in fractions of 1/Scale. Rounding comes first so that the division yields a
        // whole number: 2.6 becomes 3, where dividing straight away would cut it to 2.
        r.numloja = Currency::fromVariant(q.value(2)).roundedHalfAwayFromZero(0).raw() / Currency::Scale;
        r.doutor = q.value(3).toString().trimmed();
        r.obs = q.value(4).toString().trimmed();
        r.adic = Currency::fromVariant(q.value(5));
        r.adicesq = Currency::fromVariant(q.value(6));
        r.datamov = q.value(7).toDateTime();
        r.horamov = q.value(8).toDateTime();
        r.dataent = q.value(9).toDateTime();
        r.horaent = q.value(10).toDateTime();
        r.nrven = q.value(11).toInt();
        r.ususta = q.value(12).toString().trimmed();
        // Index 13 is ESFE_LOD and 32 is ACO_POE, as the SELECT was joined from the same list.
        for (int i = 0; i < ColunasDaRefracao().size(); ++i)
            r.valores[ColunasDaRefracao()[i]] = Currency::fromVariant(q.value(13 + i));
        l << r;
    }
    return l;
}

// A store that is not found gives an object with empty texts, not an error.
LojaDaReceita LojaDaReceitaDe(Session &s, int numloja)
{
    LojaDaReceita l;
    QSqlQuery q = s.exec(u"SELECT DEEMP, ENDEMP, DDDEMP, FONEMP FROM T_EMP WHERE CDEMP = ?"_s, {numloja});
    if (q.next()) {
        l.nome = q.value(0).toString().trimmed();
        l.endereco = q.value(1).toString().trimmed();
        const QString ddd = q.value(2).toString().trimmed();
        // An area code "11" is put in front as "(11) "; without one the number stands alone, with
        // no empty brackets.
        l.fone = (ddd.isEmpty() ? QString() : u"("_s + ddd + u") "_s) + q.value(3).toString().trimmed();
    }
    return l;
}

namespace {

QString data(const QVariant &v)
{
    // A null or invalid date prints as empty text, which lets reports show blank fields without a
    // test.
    return v.toDateTime().toString(u"dd/MM/yyyy"_s);
}

QString medida(const Currency &c)
{
    return c.toString(2);
}

struct Fontes
{
    QFont titulo{u"Arial"_s}, letra{u"Arial"_s}, negrito{u"Arial"_s};
    Fontes()
    {
        titulo.setPointSize(12);
        titulo.setBold(true);
        letra.setPointSize(8);
        negrito.setPointSize(8);
        negrito.setBold(true);
    }
};

// Label and value pairs in two columns of a band, from `y`.
double pares(report::Band &b, const Fontes &f, double y, const QList<std::pair<QString, QString>> &itens)
{
    for (int i = 0; i < itens.size(); ++i) {
        // Even items go left and odd ones right, at 95, half of the 190 width. Item 3 lands at x
        // 95, one row of 5 below `y`.
        const double x = (i % 2) * 95, linha = y + (i / 2) * 5;
        b.addLabel({x, linha, 30, 4.5}, itens[i].first).setFont(f.negrito);
        b.addLabel({x + 31, linha, 63, 4.5}, itens[i].second).setFont(f.letra);
    }
    // Returns the height just below the block, with an odd count rounded up to a full row: 13
    // items from y 10 take 7 rows and give 45. Callers chain their blocks on this value.
    return y + ((itens.size() + 1) / 2) * 5;
}

} // namespace

// The customer's data fills one tall title band, and the detail band prints a line per
// prescription. With an empty list the customer's part and the history headings are still laid
// out.
std::unique_ptr<report::Report> FichaDeCadastro(const DadosDoCliente &c, const QList<Receita> &receitas)
{
    const auto t = [&](const char *coluna) { return texto(c, coluna).trimmed(); };
    // These field names must match the `campo` entries of the column table further down, which is
    // how the detail labels find their values.
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"numero"_s, u"data"_s, u"hora"_s, u"loja"_s, u"doutor"_s, u"obs"_s});
    // Store numbers are padded to two digits: 3 prints as "03".
    for (const Receita &r : receitas)
        dados->addRow({QString::number(r.autocod), data(r.datamov), r.horamov.toString(u"hh:mm:ss"_s),
                       u"%1"_s.arg(r.numloja, 2, 10, QLatin1Char('0')), r.doutor, r.obs});
    auto rel = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    rel->info().title = u"FICHA DE CADASTRO"_s;
    rel->setDataSource(std::move(dados));
    const Fontes f;
    report::Band &cab = rel->addBand(report::BandKind::Title, u"ficha"_s, 130);
    cab.addLabel({0, 0, 190, 7}, u"FICHA DE CADASTRO"_s).setFont(f.titulo);
    // Home ownership prints "Sim" for a value starting with S in either case; a blank prints
    // "Não".
    double y = pares(cab, f, 10,
                     {{u"Cadastro:"_s, data(c.value(u"DATACADCLI"_s))},
                      {u"Nome:"_s, t("DECLI")},
                      {u"Profissão:"_s, t("PROFISSAO")},
                      {u"Endereço:"_s, t("ENDCLI") + u", "_s + t("NUMCLI")},
                      {u"Bairro:"_s, t("BAICLI")},
                      {u"Próximo de:"_s, t("PREFCLI")},
                      {u"Fone:"_s, t("FONECLI")},
                      {u"Estado Civil:"_s, t("ESTADOCIVIL")},
                      {u"Casa Própria:"_s, t("CASA_PROP").startsWith(u'S', Qt::CaseInsensitive) ? u"Sim"_s : u"Não"_s},
                      {u"Tempo Moradia:"_s, t("TEMPO")},
                      {u"CPF:"_s, t("CNPJ_CPFCLI")},
                      {u"RG:"_s, t("INSC_RGCLI")},
                      {u"Nascimento:"_s, data(c.value(u"NASCTOCLI"_s))}});
    // Positions follow from the returned `y`, so a new pair above pushes the rest down. As it
    // stands, the blocks end at 45, 66, 82 and 94, and the headings at 107.5, inside the band's
    // 130; added rows must still fit there.
    cab.addLabel({0, y + 1, 190, 5}, u"EMPREGO"_s).setFont(f.negrito);
    y = pares(cab, f, y + 6,
              {{u"Empresa:"_s, t("EMP_TRABALHA")},
               {u"Endereço:"_s, t("END_EMPRE")},
               {u"Bairro:"_s, t("BAI_EMPRE")},
               {u"Fone:"_s, t("FONE_EMPRE") + u" "_s + t("RAMAL_EMPRE")},
               {u"Tempo Serviço:"_s, t("TEMP_SERV")},
               {u"Renda Mensal:"_s, t("RENDA_EMPRE")}});
    cab.addLabel({0, y + 1, 190, 5}, u"CÔNJUGE"_s).setFont(f.negrito);
    y = pares(cab, f, y + 6,
              {{u"Nome:"_s, t("CONJUGE")},
               {u"Empresa:"_s, t("EMPRE_CONJ")},
               {u"Endereço:"_s, t("END_EMP_CONJ")},
               {u"Fone:"_s, t("FON_EMP_CONJ")}});
    y = pares(cab, f, y + 2,
              {{u"Pai:"_s, t("PAI")}, {u"Mãe:"_s, t("MAE")}, {u"Parente:"_s, t("NOME_PAREN")}, {u"Amigo:"_s, t("NOME_AMIGO")}});
    cab.addLabel({0, y + 3, 190, 5}, u"HISTÓRICO DE RECEITAS"_s).setFont(f.negrito);
    // One table places both the headings and the values, which keeps them in line: the headings go
    // on the title band, the fields on the detail band.
    const struct
    {
        double x, largura;
        const char16_t *titulo, *campo;
    } colunas[] = {{0, 15, u"Nº", u"numero"},   {16, 20, u"DATA", u"data"},       {37, 16, u"HORA", u"hora"},
                   {54, 10, u"LOJA", u"loja"}, {65, 50, u"DOUTOR", u"doutor"}, {116, 74, u"OBSERVAÇÃO", u"obs"}};
    report::Band &det = rel->addBand(report::BandKind::Detail, u"receitas"_s, 5);
    for (const auto &col : colunas) {
        cab.addLabel({col.x, y + 9, col.largura, 4.5}, QString::fromUtf16(col.titulo)).setFont(f.negrito);
        det.addLabel({col.x, 0, col.largura, 4.5}, report::field(QString::fromUtf16(col.campo))).setFont(f.letra);
    }
    return rel;
}

// Finds the sold items behind a prescription; one without a sale, or whose sale is not in
// T_VENDAS, gives an empty list.
QList<ItemDaReceita> ItensDaReceita(Session &s, const Receita &r)
{
    QList<ItemDaReceita> itens;
    if (r.nrven <= 0)
        return itens;
    // The sale's number is unique; its lines are known by number and company.
    const QVariant empresa = s.scalar(u"SELECT MIN(CDEMP_V) FROM T_VENDAS WHERE NRVEN_V = ?"_s, {r.nrven});
    // MIN over no rows still returns one row, holding NULL, so a missing sale shows up as a null
    // value.
    if (empresa.isNull())
        return itens;
    // The LEFT JOIN keeps an item whose group is missing, with an empty group name. Lines without
    // a positive quantity are left out.
    QSqlQuery q = s.exec(u"SELECT I.CDITEM_IV, I.DEITEM_IV, I.UNDITEM_IV, G.DEGRU, I.QTDESOL_IV, I.PRECPRA_IV "
                         "FROM T_ITSVEN I LEFT JOIN T_GRITENS G ON G.CDGRU = I.CDGRU_IV "
                         "WHERE I.NRVEN_IV = ? AND I.EMPVEN = ? AND I.QTDESOL_IV > 0 ORDER BY I.REGISTRO"_s,
                         {r.nrven, empresa});
    while (q.next()) {
        ItemDaReceita i;
        i.cditem = q.value(0).toInt();
        i.deitem = q.value(1).toString().trimmed();
        i.und = q.value(2).toString().trimmed();
        i.grupo = q.value(3).toString().trimmed();
        i.qtde = Currency::fromVariant(q.value(4));
        i.preco = Currency::fromVariant(q.value(5));
        itens << i;
    }
    return itens;
}

// Lays out one prescription on a title band: customer, measures, additions and store. A data
// source and a detail band are added only when there are items, so a prescription without a sale
// prints without the order section.
std::unique_ptr<report::Report> ImpressaoDaReceita(const DadosDoCliente &c, const Receita &r, const LojaDaReceita &loja,
                                                   const QList<ItemDaReceita> &itens)
{
    const auto t = [&](const char *coluna) { return texto(c, coluna).trimmed(); };
    auto rel = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    rel->info().title = u"RECEITA"_s;
    const Fontes f;
    report::Band &b = rel->addBand(report::BandKind::Title, u"receita"_s, 150);
    b.addLabel({0, 0, 190, 7}, u"RECEITA Nº %1"_s.arg(r.autocod)).setFont(f.titulo);
    // The delivery time depends on the delivery date: without a valid date the whole field stays
    // blank.
    double y = pares(b, f, 10,
                     {{u"Data:"_s, data(r.datamov) + u" "_s + r.horamov.toString(u"hh:mm:ss"_s)},
                      {u"Entrega:"_s, r.dataent.isValid() ? data(r.dataent) + u" "_s + r.horaent.toString(u"hh:mm"_s) : QString()},
                      {u"Cliente:"_s, t("DECLI")},
                      {u"Nascimento:"_s, data(c.value(u"NASCTOCLI"_s))},
                      {u"Endereço:"_s, t("ENDCLI") + u", "_s + t("NUMCLI")},
                      {u"Bairro:"_s, t("BAICLI")},
                      {u"CEP:"_s, t("CEPCLI")},
                      {u"Fones:"_s, t("FONECLI") + u" "_s + t("CELCLI")}});
    // The grid of values: one row per eye, far and near.
    const char *const medidas[] = {"ESFE", "CILI", "EIXO", "DNP", "ACO"};
    // Runs parallel to `medidas`, so both keep the same order; the ACO column is printed under
    // "ALTURA".
    const char16_t *const titulos[] = {u"ESFÉRICO", u"CILÍNDRICO", u"EIXO", u"DNP", u"ALTURA"};
    y += 4;
    // Rebuilds the keys of ColunasDaRefracao from distance and eye, such as DNP_POE for the near
    // left value. A key spelt differently would print the default value with no error.
    for (const auto &[perto, nome] : {std::pair{"L", u"LONGE"_s}, std::pair{"P", u"PERTO"_s}}) {
        b.addLabel({0, y, 40, 5}, nome).setFont(f.negrito);
        // Columns start at 25, 53, 81, 109 and 137, leaving the left margin for the distance and
        // eye labels.
        for (int i = 0; i < 5; ++i)
            b.addLabel({25 + i * 28, y, 27, 5}, QString::fromUtf16(titulos[i])).setFont(f.negrito);
        y += 5;
        for (const auto &[olho, rotulo] : {std::pair{"D", u"O D"_s}, std::pair{"E", u"O E"_s}}) {
            b.addLabel({0, y, 24, 5}, rotulo).setFont(f.negrito);
            for (int i = 0; i < 5; ++i)
                b.addLabel({25 + i * 28, y, 27, 5},
                           medida(r.valores.value(u"%1_%2O%3"_s.arg(QLatin1StringView(medidas[i]), QLatin1StringView(perto),
                                                                  QLatin1StringView(olho)))))
                    .setFont(f.letra);
            y += 5;
        }
        y += 2;
    }
    y = pares(b, f, y,
              {{u"ADIÇÃO O D:"_s, medida(r.adic)},
               {u"ADIÇÃO O E:"_s, medida(r.adicesq)},
               {u"Doutor:"_s, r.doutor},
               {u"Obs:"_s, r.obs}});
    y = pares(b, f, y + 6, {{u"Loja:"_s, loja.nome}, {u"Fone:"_s, loja.fone}, {u"Endereço:"_s, loja.endereco}});
    if (itens.isEmpty())
        return rel;
    // The order's lines under the prescription, one detail line each.
    const struct
    {
        double x, largura;
        const char16_t *titulo, *campo;
        // Right-aligns the heading and its values alike, so that numbers line up under their
        // titles.
        bool direita;
    } colunas[] = {{0, 16, u"CÓDIGO", u"cditem", true},  {18, 70, u"DESCRIÇÃO", u"deitem", false},
                   {89, 12, u"UND", u"und", false},      {102, 30, u"GRUPO", u"grupo", false},
                   {133, 18, u"QTDE", u"qtde", true},    {152, 18, u"PREÇO", u"preco", true},
                   {171, 19, u"TOTAL", u"total", true}};
    // The sale number is padded to six digits: 123 prints as 000123.
    b.addLabel({0, y + 4, 190, 5}, u"ITENS DO PEDIDO Nº %1"_s.arg(r.nrven, 6, 10, QLatin1Char('0'))).setFont(f.negrito);
    auto dados = std::make_shared<report::TableDataSource>(
        QStringList{u"cditem"_s, u"deitem"_s, u"und"_s, u"grupo"_s, u"qtde"_s, u"preco"_s, u"total"_s});
    // The total is multiplied from the unrounded quantity and price and formatted afterwards: 2 at
    // 10.50 prints 21.00.
    for (const ItemDaReceita &i : itens)
        dados->addRow({i.cditem, i.deitem, i.und, i.grupo, i.qtde.toString(2), i.preco.toString(2),
                       (i.qtde * i.preco).toString(2)});
    rel->setDataSource(std::move(dados));
    report::Band &det = rel->addBand(report::BandKind::Detail, u"itens"_s, 5);
    for (const auto &col : colunas) {
        const Qt::Alignment a = col.direita ? Qt::AlignRight : Qt::AlignLeft;
        b.addLabel({col.x, y + 10, col.largura, 4.5}, QString::fromUtf16(col.titulo)).setFont(f.negrito).setAlignment(a);
        det.addLabel({col.x, 0, col.largura, 4.5}, report::field(QString::fromUtf16(col.campo)))
            .setFont(f.letra)
            .setAlignment(a);
    }
    // The headings sit at y + 10 and are 4.5 high, so y + 16 encloses them. The band grows if
    // needed and never drops below its 150.
    b.setHeight(std::max(b.height(), y + 16));
    return rel;
}

} // namespace vx::registers
