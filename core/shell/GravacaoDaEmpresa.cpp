/*
 * Saves one company as typed on the screen, together with the rows that other tables need for it,
 * in a single transaction. Gravar first runs its checks: a refusal comes back as messages with
 * gravada still false, while an unreadable number raises Error. Only then does it write the T_EMP
 * row, its complementary columns, a customer and a supplier of the same name, the city cost rows
 * and the stock rows, in that order, because the later steps need the company's code. The commit
 * comes last, and the small functions above Gravar normalise the values it writes.
 */
#include "core/shell/GravacaoDaEmpresa.h"
#include "core/shell/CadastroDeEmpresas.h"
#include "core/shell/CidadesRegistradas.h"

#include "core/shell/ColunasDoRegistro.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

namespace vx::shell {

namespace {

using namespace Qt::StringLiterals;

// Columns written as the row holds them (the controls' texts, and the
// columns without a control here, kept from the row on screen).
const char *const Textos[] = {
    "DEEMP", "FANTEMP", "APELIDO", "ENDEMP", "BAIEMP", "CIDEMP", "ESTEMP", "CEPEMP", "DDDEMP", "FONEMP", "FAXEMP",
    "IEEMP", "EMAILEMP", "WWWEMP", "STIMPEXP", "IMPBOLSN", "CONTEMP", "INSCMUN", "MSNFIXANF", "NUMEMP", "LOCALLOGO",
    "ATACADISTA", "SERIENFE", "CONTABIL", "CERTIFICADO", "LOGONFE", "NRTOKEN", "CONSULTARFONE", "IMPRECCX",
    "CARREGAULTPRCVEN", "REVINSREC", "PROMOTPGSN", "ESTLOCSN", "IMPMPNOPV", "VERPRCMP", "AUTVENDABXQTEEMB",
    "CONTROLASAIDADACOMANDA", "LERBARRASMOD2", "TIPOEMP", "BLOQITEMSEMSALDOPDV", "PEDIRTXDEENTREGA",
    "IMPRIMIRTXDEENTNONFC", "AGENDAPORHORA", "TRABCOLETA", "POSVENDAPORCLIENTE", "CAMINHODOCERTIFICADO",
    "SENHADOCERTIFICADO", "CNPJPREFEITURA", "USERWEB", "SENHAWEB", "FRASESECWEB", "CHAVEACESSOWEB", "CHAVEAUTORIZWEB",
    "LOGONFS", "LOGOPREFEITURA", "PREFEITURA", "PDVMODOFICHA", "PATHDOPROVEDOR", "LOGOEXPANDIDASN",
    "COMISSAOPORMARKUP", "PEDIRDDD", "FINPELOCX", "CONSPEDPORNRCOMAN", "RecNotaPorXML", "FaturamentoPorNF",
    // No control on this form.
    "TPORCEMP", "IMPFISC", "PORTEF", "HOSTMAIL", "USUMAIL", "SENHAEMAIL", "SMTP", "ATIVAEMP", "COMPLEMP", "OBS",
    "PETSHOP",
};
// Unlike the columns of Textos, these lose their outer blanks before they are written.
const char *const Aparados[] = {
    "REGFISC", "CAMINHONFE", "CAMINHONFC", "CAMINHONFS", "REGESPTR", "PDVPORCOD",
    "USUPOVSERV", "SNHPOVSERV", "SEMNFCE", "TRABOFF", "VENDASAPP", "COMPORATD",
};
// Percentages as shown: the caption names them in the message of a bad value.
struct Numero
{
    // Both the T_EMP column and the key of its text in the screen's numerosMostrados.
    const char *coluna;
    const char *campo;
};
// These values come from the texts on the screen, not from the row, so that a bad one can be
// reported under its caption.
const Numero Numeros[] = {
    {"CUSTOPER", "C. Op.:"},        {"IMPSTVEN", "Trib. Fed.:"},    {"JURDIA", "Juros(%)"},
    {"MULAPV", "Multa/dia (%)"},    {"ALIQINTERNA", "Aliq. ICMS %"}, {"PERSUBSTRIB", "SubsTrib.%:"},
    {"PISCOFINS", "PisCofins:"},    {"ALIQISS", "Aliq.ISS"},
};
// Taken from the row as integers; an empty value is written as 0.
const char *const Inteiros[] = {
    "ULTNFC", "SERIENFC", "MODELONFC", "IDCSC", "ULTNFSV", "SERNFSV", "MODNFSV", "ID_CIDADE",
    "MODELO", "SELOFISC", "DIASPROTESTO", "CDMATRIZ",
};
// The check boxes: the row holds "S" when marked.
const char *const Marcas[] = {
    "IMPSUBS", "SALTARPAGPED", "IMPINCENTIV", "DESTIMED", "CD", "VERCD", "INDUSTRIA", "MATRIZ",
    "BLOQVENREM", "PEDCADOS", "REPRESN", "BLOQUEARVENDAPDV", "ContabilizaTroca", "GerTitNaVend",
};

// The city cost row copies these columns of the product.
const char *const ColunasDoCusto[] = {
    "VALCMP", "OLDVALCMP", "CUSTO", "MARGEM", "MARGEMATAC", "PRECO", "OLDPRECO", "PRECOMIN", "PRECOATAC", "ULTCMP",
    "CODCST", "SALDOULTENT", "DATAULTENT", "PRVCHEG", "QTDEPRVCHE", "PER_AGREGA", "ACRES_T", "CUSANT_V", "CUSLIQ_T",
    "CUSTO_T", "CUSTOFIX_P", "FRETE_P", "ICMSENT_P", "NOTIFICA_P", "PERCIPIPA_P", "PERCMINPA_P", "PISCOF_P",
    "SUBTRIB_P", "VLRANT_V", "VLRMINPA_V", "VLRPARA_V", "VLRPROMO_LOC", "VLRPROMO_PAR", "LUCROREAL", "CUSTLQ",
    "CUSTLQFR", "OLDCUSTO", "VALCMPMD", "CUSTOMD", "CUSTLQMD", "CUSTLQFRMD", "SUFRAMA", "CUSTOPER", "TRIBFED",
};

QString nome(const char *coluna)
{
    return QString::fromLatin1(coluna);
}

// Trimmed, with the empty text as NULL (the customer and supplier rows).
QVariant textoOuNulo(const QString &texto, int tamanho = -1)
{
    QString t = texto.trimmed();
    // The second trim matters because the cut can end on a blank: "Rua A Centro" cut to 6 is "Rua
    // A ", stored as "Rua A". A negative size means no cut.
    if (tamanho >= 0)
        t = t.left(tamanho).trimmed();
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Reads a whole number from a typed text. Blank counts as 0, while "12a" or a value beyond the
// range of int raises Error, so it must be called before the first write for its "Nada foi
// gravado" to hold.
int inteiroDoTexto(const QString &texto, const QString &campo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw Error(u"O campo \"%1\" aceita somente números: \"%2\" não é um número.\nNada foi gravado."_s.arg(campo, t));
    return v;
}

// Runs one step; a failure rolls the whole save back (the caller's
// transaction) and names the step.
template<typename F>
auto etapa(const QString &descricao, F &&f)
{
    // The result of the step is passed on, which lets the steps return row counts. Only vx::Error
    // gets the step's name in front; any other exception goes through unchanged. The detail of the
    // first error is kept.
    try {
        return f();
    } catch (const Error &e) {
        throw Error(u"%1: %2\nNada foi gravado."_s.arg(descricao, e.message()), e.detail());
    }
}

} // namespace

GravacaoDaEmpresa::GravacaoDaEmpresa(Session &conexao, const Clock &relogio) : m_conexao(conexao), m_relogio(relogio) {}

// Finds the values of the model company that the user has not replaced yet. The comparison is
// exact apart from outer blanks, and all the messages are gathered so the user sees them together.
// An empty list lets the save go on.
QStringList GravacaoDaEmpresa::MensagensDoModelo(const TT_EMP &l)
{
    QStringList m;
    if (l.ENDEMP().trimmed() == u"ENDERECO MODELO")
        m << u"Por favor entre com o endereço de sua empresa!!!"_s;
    if (l.FONEMP().trimmed() == u"1234-5678")
        m << u"Por favor entre com o telefone de sua empresa!!!"_s;
    if (l.DEEMP().trimmed() == u"EMPRESA MODELO LTDA -ME")
        m << u"Por favor entre com a Razão Social de sua empresa!!!"_s;
    if (l.CEPEMP().trimmed() == u"12345678")
        m << u"Por favor entre com o CEP de sua empresa!!!"_s;
    return m;
}

Currency GravacaoDaEmpresa::NumeroMostrado(const QString &texto, const QString &campo)
{
    // A dot is taken as a thousands separator and dropped, never as the decimal mark: "1.234,56"
    // reaches the parser as "1234,56". A blank text is zero.
    const QString t = QString(texto).remove(u'.').trimmed();
    if (t.isEmpty())
        return Currency();
    const std::optional<Currency> v = Currency::parse(t);
    if (!v)
        throw Error(u"O campo \"%1\" aceita somente números: \"%2\" não é um número.\nNada foi gravado."_s.arg(
            campo, texto.trimmed()));
    return *v;
}

QString GravacaoDaEmpresa::LayoutNFSe(const TT_EMP &l)
{
    // A stored "N" or "P" wins. With anything else the provider path decides: "N" when it contains
    // PADRAONACIONAL in any case, otherwise "P".
    const QString guardado = l.LAYOUTNFSV().trimmed().toUpper();
    if (guardado == u"N" || guardado == u"P")
        return guardado;
    return l.PATHDOPROVEDOR().trimmed().toUpper().contains(u"PADRAONACIONAL") ? u"N"_s : u"P"_s;
}

QString GravacaoDaEmpresa::VersaoNFSe(const TT_EMP &l, const QString &layout)
{
    // A stored version is kept for either layout; the default fills only a blank one of layout
    // "N", and a blank one of layout "P" stays blank.
    const QString guardada = l.VERSAONFSV().trimmed();
    if (guardada.isEmpty() && layout == u"N")
        return u"1.01"_s;
    return guardada;
}

ResultadoDaGravacao GravacaoDaEmpresa::Gravar(const EmpresaNaTela &tela, const ContextoDaGravacao &ctx)
{
    ResultadoDaGravacao r;
    // A working copy, because the city and state are replaced below. The reference l looks at this
    // copy, so every later read through it sees the replaced values, among them the customer,
    // supplier and cost steps.
    TT_EMP linha = tela.linha;
    const TT_EMP &l = linha;
    const Dialect &d = m_conexao.dialect();

    r.mensagens = MensagensDoModelo(l);
    if (!r.mensagens.isEmpty())
        return r;
    if (const QString regime = CadastroDeEmpresas::ProblemaDoRegime(tela.crt, l.REGFISC()); !regime.isEmpty()) {
        r.mensagens << regime;
        return r;
    }

    // The login lists a company only when its city is a row of the city
    // register: a city typed otherwise would lock every user out.
    const QString cidade = l.CIDEMP().trimmed();
    const QString uf = l.ESTEMP().trimmed().toUpper();
    // A company with both city and state blank skips this check; one with only one of them filled
    // goes through it.
    if (!cidade.isEmpty() || !uf.isEmpty()) {
        const std::optional<QString> registrada = CidadesRegistradas(m_conexao).Registrada(cidade, uf);
        if (!registrada) {
            r.mensagens << (uf.isEmpty() ? u"Informe a UF da empresa."_s
                                         : u"A cidade \"%1\" não está no cadastro de cidades da UF %2. Escolha a "
                                           "cidade na lista ou cadastre-a em Cadastros › Cidades."_s.arg(cidade, uf));
            return r;
        }
        // The name as the register returned it replaces the typed one, so the row matches the
        // register's own spelling.
        linha.SetCIDEMP(*registrada);
        linha.SetESTEMP(uf);
    }

    const QString codigo = tela.codigo.trimmed();
    int cdemp = 0;
    if (!codigo.isEmpty())
        cdemp = inteiroDoTexto(codigo, u"Código"_s);
    // A blank code is what marks a new company; it decides between INSERT and UPDATE below.
    r.nova = codigo.isEmpty();

    if (l.MATRIZ().trimmed() == u"S") {
        // The company being saved is left out of the count, so the head office can be saved again
        // without being refused. A new company has no code yet and passes 0.
        const int outras = m_conexao
                               .scalar(u"SELECT COUNT(*) FROM T_EMP WHERE MATRIZ = 'S' AND CDEMP <> ?"_s,
                                       {r.nova ? QVariant(0) : QVariant(cdemp)})
                               .toInt();
        if (outras > 0) {
            r.mensagens << u"Somente uma Empresa pode ser a matriz!!!"_s;
            // Tells the caller to clear the head office mark on the screen along with showing the
            // message.
            r.desmarcarMatriz = true;
            return r;
        }
    }

    // The PIX account: the account whose "<cdban>-<deban>" is the combo's
    // text wins over the one chosen before.
    int portPix = tela.contaPixEscolhida;
    if (!tela.contaPix.trimmed().isEmpty()) {
        // When no account matches the text, the one chosen before stays; when several do, the
        // lowest COD wins.
        const QVariant v = m_conexao.scalar(
            u"SELECT CDBAN FROM T_BCO WHERE %1 = ? ORDER BY COD"_s.arg(d.concat({u"CDBAN"_s, u"'-'"_s, u"DEBAN"_s})),
            {tela.contaPix});
        if (v.isValid() && !v.isNull())
            portPix = v.toString().trimmed().toInt();
    }

    // Every value is read and checked before anything is written.
    ColunasDoRegistro c(TT_EMP::definition());
    for (const char *col : Textos)
        c.add(nome(col), l.field(nome(col)).toString());
    for (const char *col : Aparados)
        c.add(nome(col), l.field(nome(col)).toString().trimmed());
    c.add(u"CNPJEMP"_s, SoNumeros(l.CNPJEMP()));
    // A column missing from the map yields a blank text, which NumeroMostrado then turns into
    // zero.
    auto mostrado = [&tela](const char *col) {
        const auto it = tela.numerosMostrados.find(nome(col));
        return it == tela.numerosMostrados.end() ? QString() : it->second;
    };
    for (const Numero &n : Numeros)
        c.add(nome(n.coluna), QVariant::fromValue(NumeroMostrado(mostrado(n.coluna), QString::fromUtf8(n.campo))));
    c.add(u"ULTNFEMP"_s, inteiroDoTexto(tela.ultimaNFe, u"Última NFe"_s));
    for (const char *col : Inteiros)
        c.add(nome(col), l.field(nome(col)).toInt());
    // Only an upper-case "S" counts as marked here; USANFSAREVUVERI below also accepts a
    // lower-case one.
    for (const char *col : Marcas)
        c.add(nome(col), MarcaSN(l.field(nome(col)).toString().trimmed() == u"S"));
    // The screen's "no printer" flags override the row, so a printer name still held there is
    // blanked.
    c.add(u"IMPEXPED"_s, tela.semImpressoraExpedicao ? QString() : l.IMPEXPED());
    c.add(u"IMPIMEDI"_s, tela.semImpressoraImediata ? QString() : l.IMPIMEDI());
    c.add(u"IMPRESSORAPDV"_s, tela.semImpressoraPDV ? QString() : l.IMPRESSORAPDV());
    c.add(u"REPLICASN"_s, u"N"_s);
    // Every value but "6" falls back to "4".
    c.add(u"LERBARRASMOD2DIGITOS"_s, l.LERBARRASMOD2DIGITOS().trimmed() == u"6" ? u"6"_s : u"4"_s);
    c.add(u"TIPO"_s, tela.pessoa == u"JURIDICA" ? u"J"_s : u"F"_s);
    c.add(u"CRT"_s, tela.crt);
    c.add(u"PerfilSped"_s, tela.perfilSped);
    c.add(u"USANFSAREVUVERI"_s, MarcaSN(l.USANFSAREVUVERI().trimmed().toUpper() == u"S"));
    c.add(u"PortPix"_s, portPix);
    // Worked out once, since the version written next depends on the layout actually stored and
    // not on the one in the row.
    const QString layout = LayoutNFSe(l);
    c.add(u"LAYOUTNFSV"_s, layout);
    c.add(u"VERSAONFSV"_s, VersaoNFSe(l, layout));
    c.add(u"HOSTNAME"_s, ctx.computador.left(30));
    c.add(u"USUARIO"_s, ctx.usuario.left(10));
    // Read for existing companies too, so a bad value stops the save here, but written only with a
    // new company.
    const Currency nrboleto = NumeroMostrado(mostrado("NRBOLETO"), u"Boleto"_s);

    // Opened after the last check, so a refused save never starts a transaction. Every statement
    // from here on runs on this connection and stands or falls with the commit at the end.
    Transaction t(m_conexao);

    etapa(u"Erro ao gravar a empresa"_s, [&] {
        if (!r.nova) {
            QVariantList valores = c.valores();
            // The code goes last because its placeholder, in the WHERE, follows those of the
            // assignments.
            valores << cdemp;
            const int n = m_conexao.command(
                u"UPDATE T_EMP SET %1, updatedAt = %2 WHERE CDEMP = ?"_s.arg(c.atribuicoes(), d.now()), valores);
            // No row matched, so the company vanished after it was loaded. Raising here also
            // prevents the steps below from adding rows for a code that no longer exists.
            if (n == 0)
                throw Error(u"a empresa %1 não existe mais (foi excluída por outro terminal)."_s.arg(cdemp));
        } else {
            const QDateTime agora = m_relogio.now();
            // These three columns join the list only on this branch, so the update above leaves
            // NRBOLETO and CreatedAt of an existing company untouched.
            c.add(u"NRBOLETO"_s, QVariant::fromValue(nrboleto));
            c.add(u"CreatedAt"_s, agora);
            c.add(u"updatedAt"_s, agora);
            QSqlQuery q = m_conexao.exec(
                u"INSERT INTO T_EMP (%1) VALUES (%2) RETURNING CDEMP"_s.arg(c.nomes().join(u", "_s), c.marcadores()),
                c.valores());
            if (!q.next())
                throw Error(u"o banco de dados não devolveu o código da nova empresa."_s);
            // The code given by the database replaces the 0 held so far; the complementary update
            // and the cost rows below use it.
            cdemp = q.value(0).toInt();
        }
    });
    r.cdemp = cdemp;

    etapa(u"Erro ao gravar os dados complementares da empresa"_s, [&] {
        QString cst;
        // The text starts with the code: "20 - x" cut to three is "20 ", trimmed to "20". A code
        // that T_CST does not have is stored as an empty text.
        const QString codigoCst = tela.cstReducao.left(3).trimmed();
        if (!codigoCst.isEmpty()) {
            const QVariant v = m_conexao.scalar(u"SELECT CODCST FROM T_CST WHERE TRIM(CODCST) = ?"_s, {codigoCst});
            cst = v.toString().trimmed();
        }
        // Runs for new and existing companies alike, by the code settled in the step before.
        m_conexao.command(u"UPDATE T_EMP SET cadastro_suframa = ?, suframa_ativa = ?, CSTReducaoBC = ?, "
                          "IMPREQENTLOJAS = ?, updatedAt = ?, Taxa_Entrega = ? WHERE CDEMP = ?"_s,
                          {tela.suframa, MarcaSN(tela.suframaAtiva), cst, MarcaSN(tela.requisicaoEntreLojas),
                           m_relogio.now().toString(u"yyyy-MM-dd HH:mm:ss"_s), l.Taxa_Entrega(), cdemp});
    });

    const QString razao = l.DEEMP().trimmed();
    const QString agora = m_relogio.now().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // The insert takes its values from a SELECT that yields no row when a customer of that name
    // exists, so an existing one is neither duplicated nor updated. The name is therefore passed
    // twice, as a value and for the match. The row belongs to the company logged in, not to the
    // one being saved, and the row count tells whether a customer was created.
    r.clienteCriado = etapa(u"Erro ao cadastrar como cliente"_s, [&] {
        return m_conexao.command(
                   u"INSERT INTO T_CLI (CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, BAICLI, CEPCLI, CIDCLI, ESTCLI, DDDCLI, "
                   "FONECLI, ATIVOCLI, CNPJ_CPFCLI, INSC_RGCLI, UPDATEDAT) "
                   "SELECT ?, 'J', ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM T_CLI WHERE TRIM(DECLI) = ?)"_s,
                   {ctx.empresaLogada, textoOuNulo(razao), textoOuNulo(l.FANTEMP()), textoOuNulo(l.ENDEMP()),
                    textoOuNulo(l.BAIEMP()), textoOuNulo(l.CEPEMP()), textoOuNulo(l.CIDEMP()),
                    textoOuNulo(l.ESTEMP()), textoOuNulo(l.DDDEMP()), textoOuNulo(l.FONEMP()),
                    textoOuNulo(SoNumeros(l.CNPJEMP())), textoOuNulo(SoNumeros(l.IEEMP())), agora, razao})
               > 0;
    });
    // Works as the customer step does, but cuts each text to a fixed length, for example the state
    // to 2 characters and the area code to 3.
    r.fornecedorCriado = etapa(u"Erro ao cadastrar como fornecedor"_s, [&] {
        return m_conexao.command(
                   u"INSERT INTO T_FOR (CDEMP, DEFOR, FANT, ENDFOR, BAIFOR, CEPFOR, CIDFOR, ESTFOR, DDDFOR, FONEFOR, "
                   "ATIVOFOR, CNPJ_CPFFOR, INSC_RGFOR) SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'S', ?, ? WHERE NOT EXISTS "
                   "(SELECT 1 FROM T_FOR WHERE TRIM(DEFOR) = ?)"_s,
                   {ctx.empresaLogada, textoOuNulo(razao, 60), textoOuNulo(l.FANTEMP(), 30),
                    textoOuNulo(l.ENDEMP(), 60), textoOuNulo(l.BAIEMP(), 30), textoOuNulo(l.CEPEMP(), 10),
                    textoOuNulo(l.CIDEMP(), 30), textoOuNulo(l.ESTEMP(), 2), textoOuNulo(l.DDDEMP(), 3),
                    textoOuNulo(l.FONEMP(), 10), textoOuNulo(SoNumeros(l.CNPJEMP()), 18),
                    textoOuNulo(SoNumeros(l.IEEMP()), 18), razao})
               > 0;
    });

    // A branch in another city than the head office gets its city's cost
    // row of every product that has none; the head office never does.
    r.linhasDeCusto = etapa(u"Erro ao lançar os custos da cidade da empresa"_s, [&] {
        // Case is ignored in the match, and of several rows for the same city the one with the
        // highest AUTOCOD is used. Without a match the code is 0 and no cost rows are added.
        QSqlQuery q = m_conexao.exec(u"SELECT IBGE FROM T_CID WHERE %1 AND %2 ORDER BY AUTOCOD DESC %3"_s.arg(
                                         d.ciEquals(u"DECID"_s, u"?"_s), d.ciEquals(u"UF"_s, u"?"_s), d.limit(1)),
                                     {l.CIDEMP().trimmed(), l.ESTEMP().trimmed()});
        const int ibge = q.next() ? q.value(0).toInt() : 0;
        if (ibge <= 0 || ibge == ctx.ibgeMatriz || l.MATRIZ().trimmed() == u"S")
            return 0;
        // Both lists are built from ColunasDoCusto in the same order, so each target column lines
        // up with its source: VALCMP receives i.VALCMP.
        QStringList copia;
        for (const char *col : ColunasDoCusto)
            copia << u"i."_s + nome(col);
        QStringList destino;
        for (const char *col : ColunasDoCusto)
            destino << nome(col);
        // The test for an existing row goes by product and city, not by company, so a second
        // branch in the same city adds nothing.
        return m_conexao.command(
            u"INSERT INTO T_CUSTOCID (CODIBGE, CDEMP, EMPITEM, CDITEM, %1) SELECT ?, ?, i.CDEMP, i.CDITEM, %2 "
            "FROM T_ITENS i WHERE NOT EXISTS (SELECT 1 FROM T_CUSTOCID c WHERE c.CDITEM = i.CDITEM AND c.CODIBGE = ?)"_s
                .arg(destino.join(u", "_s), copia.join(u", "_s)),
            {ibge, cdemp, ibge});
    });

    // Every product has a stock row in every company.
    r.linhasDeSaldo = etapa(u"Erro ao lançar item na T_SALDOIT"_s, [&] {
        // Covers all companies, not just this one, so gaps left in the others are filled as well.
        // New rows start with a zero balance, and existing balances are not touched.
        return m_conexao.command(u"INSERT INTO T_SALDOIT (CDITEM, CDEMP, EMPITEM, SALDO, DTALTSLD) "
                                 "SELECT i.CDITEM, e.CDEMP, i.CDEMP, 0, %1 FROM T_EMP e CROSS JOIN T_ITENS i "
                                 "WHERE NOT EXISTS (SELECT 1 FROM T_SALDOIT s WHERE s.CDITEM = i.CDITEM AND "
                                 "s.CDEMP = e.CDEMP)"_s.arg(d.now()));
    });

    // The commit is a step too, so its failure is reported like the others, and gravada becomes
    // true only once it has succeeded.
    etapa(u"Erro ao concluir a gravação da empresa"_s, [&] { t.commit(); });
    r.gravada = true;
    return r;
}

} // namespace vx::shell
