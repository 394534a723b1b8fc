/*
 * Keeps suppliers in t_for: loads them by code and company, looks for duplicates, saves and
 * deletes them, and formats documents and postal codes for display. Salvar refuses bad input
 * first, then normalises the record, settles whether a new supplier is also copied to the
 * customers in t_cli, and only then opens the transaction that writes it all. AmbienteDoFornecedor
 * supplies the user, the time, the company and the switches that steer these steps. Excluir checks
 * for uses and deletes within one transaction.
 */
#include "registers/customers/CadastroDeFornecedor.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/DocumentValidator.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/Texts.h"
#include "registers/customers/ParametrosDoRegistro.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

QString naMascara(const QString &texto, const QString &mascara)
{
    // Separators already in the text are dropped first, so the mask alone places them. The loop
    // ends with the last digit, which leaves no trailing separator: "69000000" in "**.***-***"
    // gives "69.000-000", "123" gives "12.3", and "12" stays "12". Digits beyond the mask's places
    // are cut off.
    const QString digitos = TextFold::digitsOnly(texto);
    QString saida;
    int d = 0;
    for (QChar c : mascara) {
        if (d >= digitos.size())
            break;
        saida += c == u'*' ? digitos.at(d++) : c;
    }
    return saida;
}

QString texto(const TT_FOR &f, const char *nome)
{
    return f.field(QString::fromLatin1(nome)).toString();
}

// The columns of the supplier row the save writes; the insert adds
// DATACADFOR and CDEMP, and CADCLI goes where suppliers are linked to
// customers.
const char *const ColunasGravadas[] = {
    "FANT", "BANCO", "REPRES", "FONEREP", "AGENCIA", "CONTA", "CODRED", "OLDCOD", "DEFOR", "ENDFOR", "BAIFOR",
    "CEPFOR", "CIDFOR", "ESTFOR", "DDDFOR", "FONEFOR", "FAXFOR", "CNPJ_CPFFOR", "INSC_RGFOR", "EMAILFOR", "SITEFOR",
    "CONTFOR", "PORTFOR", "MULFOR", "JURFOR", "USUCADFOR", "PEDCOMPSN", "ATIVOFOR", "DIASENT", "COMDIST",
    "COMISSAO", "DTALTFOR", "DESCICMS", "DESCPISCOF", "PERCNOTIF", "PERCSUBTRIB", "PERCIPI", "SUFRAM",
};

} // namespace

QString MascaraDoDocumento(const QString &t)
{
    // The length of the text chooses the mask, so "12345678901" becomes "123.456.789-01" and
    // fourteen digits take the CNPJ form. Lengths that fit neither case come back unchanged.
    if (t.size() >= 3 && t.size() <= 11)
        return naMascara(t, u"***.***.***-**"_s);
    if (t.size() >= 14)
        return naMascara(t, u"**.***.***/****-**"_s);
    return t;
}

QString MascaraDoCep(const QString &t)
{
    return t.size() >= 3 ? naMascara(t, u"**.***-***"_s) : t;
}

CadastroDeFornecedor::CadastroDeFornecedor(Session &session, AmbienteDoFornecedor ambiente)
    : m_session(session), m_ambiente(std::move(ambiente))
{
    // An invalid time is replaced once, at construction. Every save through this object then uses
    // that same moment for its change and registration dates and for the customer copy.
    if (!m_ambiente.agora.isValid())
        m_ambiente.agora = QDateTime::currentDateTime();
}

std::optional<TT_FOR> CadastroDeFornecedor::Carregar(int cdfor, int cdemp)
{
    // Find is given only the code, so the company has to be confirmed beforehand.
    if (!m_session.scalar(u"SELECT 1 FROM t_for WHERE cdfor = ? AND cdemp = ?"_s, {cdfor, cdemp}).isValid())
        return std::nullopt;
    return *orm::TSimpleDAO<TT_FOR>(orm::TSimpleQuery::New(m_session)).Find(cdfor);
}

QString CadastroDeFornecedor::FornecedorIdentico(const QString &documento, const QString &inscricao)
{
    const QString digitos = TiraPontuacao(documento).trimmed();
    // Without both texts there is nothing reliable to compare. A document starting with nine zeros
    // is also passed over, so suppliers entered with such a filler number do not count as
    // duplicates of each other.
    if (digitos.isEmpty() || inscricao.trimmed().isEmpty() || digitos.left(9) == u"000000000"_s)
        return {};
    // Rows kept by older versions carry trailing blanks, and a registration
    // may have been typed in small letters ("isento"): neither makes another
    // supplier.
    QSqlQuery q = m_session.exec(u"SELECT cdfor, defor FROM t_for WHERE TRIM(cnpj_cpffor) = ? "
                                 "AND UPPER(TRIM(insc_rgfor)) = ? ORDER BY cdfor"_s,
                                 {digitos, inscricao.trimmed().toUpper()});
    QString achado;
    // The search covers every company, and the lowest code is the one named when several rows
    // match.
    if (q.next())
        achado = u"Fornecedor já cadastrado com o Código/Nome %1 - %2"_s.arg(q.value(0).toString(),
                                                                            q.value(1).toString().trimmed());
    q.finish();
    return achado;
}

bool CadastroDeFornecedor::NomeCadastrado(const QString &nome)
{
    // Both sides are trimmed and put in capitals, so " Casa Sul" matches a stored "CASA SUL". No
    // company is asked for either.
    return m_session.scalar(u"SELECT 1 FROM t_for WHERE UPPER(TRIM(defor)) = ?"_s, {nome.trimmed().toUpper()}).isValid();
}

int CadastroDeFornecedor::Salvar(FichaDoFornecedor &ficha, const std::function<bool()> &copiarParaClientes)
{
    TT_FOR &f = ficha.fornecedor;
    if (texto(f, "INSC_RGFOR").trimmed().isEmpty())
        throw RecusaDoCliente(u"Informe a Inscrição Estadual"_s, u"INSC_RGFOR"_s);
    if (texto(f, "DEFOR").trimmed().isEmpty())
        throw RecusaDoCliente(u"Informe o Nome do Fornecedor"_s, u"DEFOR"_s);
    // The registration is checked against the state in the form's box, not the ESTFOR still in the
    // record. Results other than 1 and 2 let the save go on.
    if (m_ambiente.valcadcli) {
        const int r = Validador::ConsisteInscricaoEstadual(texto(f, "INSC_RGFOR"), ficha.uf);
        if (r == 1)
            throw RecusaDoCliente(u"Inscrição inválida para "_s + ficha.uf, u"INSC_RGFOR"_s);
        if (r == 2)
            throw RecusaDoCliente(u"Insc.Estadual ou UF inválido"_s, u"INSC_RGFOR"_s);
    }
    // Only a new supplier is compared, since an existing one would find its own row and be
    // refused.
    if (ficha.novo) {
        const QString identico = FornecedorIdentico(texto(f, "CNPJ_CPFFOR"), texto(f, "INSC_RGFOR"));
        if (!identico.isEmpty())
            throw RecusaDoCliente(identico, u"CNPJ_CPFFOR"_s);
    }

    // This comes after the duplicate check, which strips the document itself, and before the
    // customer lookup and both writes, which take these values from the record.
    for (const char *c : {"CNPJ_CPFFOR", "FONEFOR", "FONEREP", "CEPFOR"})
        f.setField(QString::fromLatin1(c), TiraPontuacao(texto(f, c)));
    // The customer copy takes district, city and state from the row as
    // loaded or looked up; the supplier row takes the three boxes.
    const QString bairroDaFicha = texto(f, "BAIFOR"), cidadeDaFicha = texto(f, "CIDFOR"), ufDaFicha = texto(f, "ESTFOR");
    f.setField(u"BAIFOR", ficha.bairro);
    f.setField(u"CIDFOR", ficha.cidade);
    f.setField(u"ESTFOR", ficha.uf);
    f.setField(u"USUCADFOR", m_ambiente.usuario);
    f.setField(u"DTALTFOR", m_ambiente.agora);

    // The copy is asked for before anything is written, so the supplier and
    // its customer land together or not at all.
    bool copiar = false;
    // The copy is considered only for a new supplier not yet linked to a customer. The evaluation
    // order matters: the callback runs only when no matching customer exists and a callback was
    // given, so the user is not asked needlessly.
    if (ficha.novo && m_ambiente.integrarClientes && f.field(u"CADCLI").toInt() == 0) {
        const bool existe = m_session
                                // The customer register keeps its names in capitals and
                                // older rows with trailing blanks: the same customer is
                                // found whatever the case and the blanks around each text.
                                .scalar(u"SELECT 1 FROM t_cli WHERE TRIM(cnpj_cpfcli) = ? AND "_s
                                            + m_session.dialect().ciEquals(u"TRIM(insc_rgcli)"_s, u"?"_s)
                                            + u" AND TRIM(cepcli) = ? AND "_s
                                            + m_session.dialect().ciEquals(u"TRIM(decli)"_s, u"?"_s),
                                        {texto(f, "CNPJ_CPFFOR").trimmed(), texto(f, "INSC_RGFOR").trimmed(),
                                         TextFold::digitsOnly(texto(f, "CEPFOR")), texto(f, "DEFOR").trimmed()})
                                .isValid();
        copiar = !existe && copiarParaClientes && copiarParaClientes();
    }

    QStringList nomes;
    for (const char *n : ColunasGravadas)
        nomes << QString::fromLatin1(n);
    if (m_ambiente.integrarClientes)
        nomes << u"CADCLI"_s;
    // Without replication the row belongs to company 1, whoever is logged in. The customer copy
    // below uses the same company.
    const int empresa = m_ambiente.replica ? m_ambiente.empresaLogada : 1;
    if (ficha.novo) {
        f.setField(u"DATACADFOR", QDateTime(m_ambiente.agora.date(), QTime(0, 0)));
        f.setField(u"CDEMP", empresa);
        nomes << u"DATACADFOR"_s << u"CDEMP"_s;
    }
    // Column names and values grow in step, one pair per field, because both statements match them
    // by position. An unknown field name would fail here, as the column found is used unchecked.
    QStringList colunas;
    QVariantList valores;
    for (const QString &n : nomes) {
        colunas << ColunaDoRegistro(f, n)->columnName();
        valores << ParametroDoRegistro(f, n);
    }

    Transaction tx(m_session);
    int cdfor = f.field(u"CDFOR").toInt();
    if (ficha.novo) {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << u"?"_s;
        cdfor = m_session
                    .scalar(u"INSERT INTO t_for (%1) VALUES (%2) RETURNING cdfor"_s.arg(colunas.join(u", "_s),
                                                                                         marcas.join(u", "_s)),
                            valores)
                    .toInt();
    } else {
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + u" = ?"_s;
        // The two keys follow the SET values because the WHERE placeholders come last. The company
        // is the one held in the record, so the update touches only the row that was loaded.
        valores << cdfor << f.field(u"CDEMP").toInt();
        // No matching row means the supplier is gone or belongs to another company; throwing
        // before the commit keeps the save from passing as done.
        if (m_session.command(u"UPDATE t_for SET %1 WHERE cdfor = ? AND cdemp = ?"_s.arg(sets.join(u", "_s)), valores)
            != 1)
            throw Error(u"O fornecedor %1 não foi encontrado para a alteração."_s.arg(cdfor));
    }
    if (copiar) {
        const QString hoje = QDateTime(m_ambiente.agora.date(), QTime(0, 0)).toString(u"yyyy-MM-dd HH:mm:ss"_s);
        const int cdcli =
            m_session
                .scalar(u"INSERT INTO t_cli (cdemp, decli, fantcli, endcli, cepcli, baicli, cidcli, estcli, dddcli, "
                        "fonecli, faxcli, cnpj_cpfcli, insc_rgcli, datacadcli, usucadcli, ativocli, updatedat) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING cdcli"_s,
                        {empresa, texto(f, "DEFOR"), texto(f, "FANT"), texto(f, "ENDFOR"),
                         // The postal code as digits, as every other writer keeps it.
                         TextFold::digitsOnly(texto(f, "CEPFOR")), bairroDaFicha, cidadeDaFicha, ufDaFicha,
                         texto(f, "DDDFOR"), texto(f, "FONEFOR"), texto(f, "FAXFOR"), texto(f, "CNPJ_CPFFOR"),
                         texto(f, "INSC_RGFOR"), hoje, m_ambiente.usuario, texto(f, "ATIVOFOR"),
                         m_ambiente.agora.toString(u"yyyy-MM-dd HH:mm:ss"_s)})
                .toInt();
        // The link can be written only now, since the customer's key exists only after its insert.
        // It replaces the CADCLI value stored with the supplier row a moment earlier, and the
        // record is updated to match.
        m_session.command(u"UPDATE t_for SET cadcli = ? WHERE cdfor = ?"_s, {cdcli, cdfor});
        f.setField(u"CADCLI", cdcli);
    }
    tx.commit();
    // The key reaches the record only after the commit, so a failed insert leaves no code of a row
    // that does not exist.
    f.setField(u"CDFOR", cdfor);
    return cdfor;
}

void CadastroDeFornecedor::Excluir(int cdfor, int cdemp)
{
    Transaction tx(m_session);
    // Checked first so that a wrong company gets its own message instead of one about movements.
    if (!m_session.scalar(u"SELECT 1 FROM t_for WHERE cdfor = ? AND cdemp = ?"_s, {cdfor, cdemp}).isValid())
        throw Error(u"Fornecedor não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
    // The movements count in the company of the supplier row only: an order
    // of another company under the same code is not this row's.
    if (m_session.scalar(u"SELECT 1 FROM t_pdc WHERE codfor = ? AND empfor = ? "
                         "UNION ALL SELECT 1 FROM t_pag WHERE cdfor = ? AND empfor = ?"_s,
                         {cdfor, cdemp, cdfor, cdemp})
            .isValid())
        throw Error(u"Erro!, Existe movimento para este fornecedor!"_s);
    // Any other register naming the supplier (its products, the entry
    // invoices, the carrier of an invoice, a payment type) would be left
    // pointing at nothing.
    ExigirRegistroSemUso(m_session, u"T_FOR", u"CDFOR", cdfor,
                         {{u"T_PDC"_s, u"CodFor"_s}, {u"T_PAG"_s, u"CDFOR"_s}});
    m_session.command(u"DELETE FROM t_for WHERE cdfor = ? AND cdemp = ?"_s, {cdfor, cdemp});
    tx.commit();
}

} // namespace vx::registers
