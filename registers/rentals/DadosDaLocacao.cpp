/*
 * Loads what the contract screen shows of the parties, the property and the attendant, and checks
 * the attendant's password. LerCliente and LerDono fill the same record through `parte`, whichever
 * table the party comes from. A record not found comes back with its defaults, so callers ask
 * `achada()` before using it.
 */
#include "registers/rentals/DadosDaLocacao.h"

#include "core/db/Session.h"
#include "core/shell/Senhas.h"
#include "core/util/Celulas.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Error.h"

#include <QSqlRecord>

namespace vx::registers::rentals {

namespace {

// Reads by position from a row already fetched with next(). Each query that feeds it must select
// code, name, area code, phone, address, district, city, state, postal code and e-mail in this
// order; further columns go from index 10 on, as in LerCliente.
ParteDoContrato parte(QSqlQuery &q)
{
    ParteDoContrato p;
    p.codigo = q.value(0).toInt();
    p.nome = TextoDaCelula(q.value(1));
    // The outer trim removes the joining space when the area code or the phone is empty.
    p.telefone = (TextoDaCelula(q.value(2)) + u' ' + TextoDaCelula(q.value(3))).trimmed();
    p.endereco = TextoDaCelula(q.value(4));
    p.bairro = TextoDaCelula(q.value(5));
    p.cidade = TextoDaCelula(q.value(6));
    p.uf = TextoDaCelula(q.value(7));
    p.cep = TextoDaCelula(q.value(8));
    p.email = TextoDaCelula(q.value(9));
    p.pais = QStringLiteral("BRA");
    return p;
}

} // namespace

ParteDoContrato LerCliente(Session &s, int cdcli)
{
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDCLI, DECLI, DDDCLI, FONECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI, "
                                        "EMAILCLI, NUMCLI, COMPCLI FROM T_CLI WHERE CDCLI = ? ORDER BY CDEMP"),
                         {cdcli});
    if (!q.next())
        return {};
    ParteDoContrato p = parte(q);
    p.numero = TextoDaCelula(q.value(10));
    p.complemento = TextoDaCelula(q.value(11));
    return p;
}

ParteDoContrato LerDono(Session &s, int cdfor, int cdemp)
{
    // For the company itself the record carries CDEMP as its code, not the negative number passed
    // in. A code of 0 still goes to the supplier table.
    if (cdfor < 0) {
        QSqlQuery q = s.exec(QStringLiteral("SELECT CDEMP, FANTEMP, DDDEMP, FONEMP, ENDEMP, BAIEMP, CIDEMP, ESTEMP, "
                                            "CEPEMP, EMAILEMP FROM T_EMP WHERE CDEMP = ?"),
                             {cdemp});
        return q.next() ? parte(q) : ParteDoContrato{};
    }
    QSqlQuery q = s.exec(QStringLiteral("SELECT CDFOR, DEFOR, DDDFOR, FONEFOR, ENDFOR, BAIFOR, CIDFOR, ESTFOR, CEPFOR, "
                                        "EMAILFOR FROM T_FOR WHERE CDFOR = ? ORDER BY CDEMP"),
                         {cdfor});
    return q.next() ? parte(q) : ParteDoContrato{};
}

PropriedadeDaLocacao LerPropriedade(Session &s, TipoDePropriedade tipo, int codigo)
{
    PropriedadeDaLocacao p;
    p.tipo = tipo;
    // The photo columns stay out: the screen reads them apart.
    QSqlQuery q = s.exec(QStringLiteral("SELECT * FROM %1 WHERE CODIGO = ?").arg(TabelaDoTipo(tipo)), {codigo});
    if (!q.next())
        return p;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        // Names are stored in upper case because QMap keys are case-sensitive and the look-ups
        // below use capitals.
        const QString nome = r.fieldName(i).toUpper();
        if (!nome.startsWith(u"FOTO"))
            p.colunas.insert(nome, q.value(i));
    }
    p.codigo = p.colunas.value(QStringLiteral("CODIGO")).toInt();
    p.descricao = TextoDaCelula(p.colunas.value(QStringLiteral("DESCRICAO")));
    p.obs = TextoDaCelula(p.colunas.value(QStringLiteral("OBS")));
    // Real estate names its owner in another column than the other kinds. A column the table lacks
    // gives an invalid QVariant, which toInt turns into 0.
    p.dono = p.colunas.value(tipo == TipoDePropriedade::Imovel ? QStringLiteral("PROPRIETARIO") : QStringLiteral("CDFOR"))
                 .toInt();
    p.prcdia = Currency::fromVariant(p.colunas.value(QStringLiteral("PRCDIA")));
    p.prcmes = Currency::fromVariant(p.colunas.value(QStringLiteral("PRCMES")));
    p.prccaucao = Currency::fromVariant(p.colunas.value(QStringLiteral("PRCCAUCAO")));
    return p;
}

QList<QByteArray> FotosDaPropriedade(Session &s, TipoDePropriedade tipo, int codigo)
{
    QList<QByteArray> fotos;
    QSqlQuery q = s.exec(QStringLiteral("SELECT foto1, foto2, foto3, foto4 FROM %1 WHERE codigo = ?").arg(TabelaDoTipo(tipo)),
                         {codigo});
    if (!q.next())
        return fotos;
    for (int i = 0; i < 4; ++i) {
        const QByteArray f = q.value(i).toByteArray();
        // Stopping at a gap keeps list position and slot in step: with photos 1, 2 and 4 filled
        // the list holds the first two, and index 1 is still slot 2.
        if (f.isEmpty())
            break;
        fotos << f;
    }
    return fotos;
}

QString NomeDoAtendente(Session &s, int cdven)
{
    return TextoDaCelula(s.scalar(QStringLiteral("SELECT DEVEN FROM T_VENDE WHERE CDVEN = ?"), {cdven}));
}

bool SenhaDoAtendente(Session &s, ControleDeTentativas &tentativas, int cdven, const QString &senha)
{
    const QString chave = QStringLiteral("vendedor:%1").arg(cdven);
    const QString quem = QStringLiteral("vendedor %1").arg(cdven);
    const QString onde = QStringLiteral("TF_Locacao");
    // The brake comes before the stored password is read, so an attendant who must wait gets no
    // comparison at all. The key holds the attendant's code, so each attendant has a separate
    // count.
    shell::ExigirAcessoLiberado(tentativas, chave, quem, onde);
    const QString armazenada = TextoDaCelula(s.scalar(QStringLiteral("SELECT SENHA FROM T_VENDE WHERE CDVEN = ?"), {cdven}));
    // The password box turns letters to upper case and the check ignores
    // letter case: the typed text is tried as typed, in upper and in lower case.
    const QString t = senha.trimmed();
    if (shell::VerificarSenha(t, armazenada) || shell::VerificarSenha(t.toUpper(), armazenada)
        || shell::VerificarSenha(t.toLower(), armazenada)) {
        tentativas.registrarSucesso(chave);
        return true;
    }
    // Reached once after all three spellings have failed, so one typed password counts as one
    // failure and not three.
    shell::RegistrarFalhaDeAcesso(tentativas, chave, quem, onde);
    return false;
}

} // namespace vx::registers::rentals
