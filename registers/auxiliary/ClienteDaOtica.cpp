#include "registers/auxiliary/ClienteDaOtica.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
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

QString texto(const DadosDoCliente &d, const char *coluna)
{
    return d.value(QString::fromLatin1(coluna)).toString();
}

bool vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

std::optional<FalhaDoCadastro> falha(const QString &mensagem, const char *campo, bool primeiraAba = false)
{
    return FalhaDoCadastro{mensagem, QString::fromLatin1(campo), primeiraAba};
}

} // namespace

CadastroDeClienteDaOtica::CadastroDeClienteDaOtica(Session &session, AmbienteDoCadastroOtica ambiente)
    : m_session(session), m_ambiente(std::move(ambiente))
{
}

std::optional<FalhaDoCadastro> CadastroDeClienteDaOtica::Conferir(const DadosDoCliente &d, bool novo)
{
    const QString tipo = texto(d, "TIPOCLI").trimmed().toUpper();
    if (tipo != u"F" && tipo != u"J")
        return falha(u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s, "TIPOCLI");
    if (texto(d, "DECLI").trimmed().isEmpty())
        return falha(u"Informe o Nome do Cliente"_s, "DECLI");
    const QString documento = texto(d, "CNPJ_CPFCLI").trimmed();
    if (m_ambiente.validarDocumentos) {
        if (tipo == u"J") {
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
    if (texto(d, "CEPCLI").size() != 8)
        return falha(u"CEP informado é inválido!"_s, "CEPCLI");
    if (tipo == u"J") {
        switch (Validador::ConsisteInscricaoEstadual(inscricao, uf)) {
        case 0:
            break;
        case 1:
            return falha(u"Inscrição inválida para "_s + uf, "TIPOCLI", true);
        default:
            return falha(u"Insc.Estadual ou UF inválido"_s, "TIPOCLI", true);
        }
    }
    if (novo && documento != u"00000000000" && inscricao.toUpper() != u"ISENTO" && !documento.isEmpty()
        && !inscricao.isEmpty()) {
        QSqlQuery q = m_session.exec(u"SELECT CDCLI, DECLI FROM T_CLI WHERE CDEMP = ? AND CNPJ_CPFCLI = ? AND "
                                     "INSC_RGCLI = ? ORDER BY CDCLI"_s,
                                     {m_ambiente.empresa, documento, inscricao});
        if (q.next()) {
            const QString m = u"Cliente já cadastrado com o Código/Nome %1 - %2"_s.arg(q.value(0).toString(),
                                                                                    q.value(1).toString().trimmed());
            q.finish();
            return falha(m, "CNPJ_CPFCLI");
        }
    }
    return std::nullopt;
}

int CadastroDeClienteDaOtica::Gravar(const DadosDoCliente &dados, bool novo, std::optional<FalhaDoCadastro> &f)
{
    f = Conferir(dados, novo);
    if (f)
        return 0;
    DadosDoCliente d = dados;
    const QDateTime &agora = m_ambiente.agora;
    d[u"CNPJ_CPFCLI"_s] = texto(dados, "CNPJ_CPFCLI").trimmed();
    if (novo)
        d[u"DATACADCLI"_s] = QDateTime(agora.date(), QTime(0, 0));
    d[u"DATAULTALT"_s] = agora;
    d[u"USUCADCLI"_s] = m_ambiente.usuario;
    d[u"USOEXCLU"_s] = u"N"_s;
    d[u"CLIATAC"_s] = u"N"_s;
    d[u"DIAVENCTO"_s] = 5;
    for (const char *c : {"TEMPO", "TEMP_SERV", "RENDA_EMPRE", "OUTRA_RENDA", "TEMP_SER_CONJ"})
        if (vazio(d.value(QString::fromLatin1(c))))
            d[QString::fromLatin1(c)] = u"0"_s;
    d[u"UPDATEDAT"_s] = agora;

    sql::Columns colunas;
    for (const QString &c : ColunasGravadas())
        colunas << qMakePair(c, d.value(c));
    Transaction tx(m_session);
    int cdcli = 0;
    if (novo) {
        colunas << qMakePair(u"CDEMP"_s, QVariant(m_ambiente.replicacao ? m_ambiente.empresa : 1));
        cdcli = sql::insert(m_session, u"T_CLI"_s, colunas, u"CDCLI"_s).toInt();
    } else {
        cdcli = d.value(u"CDCLI"_s).toInt();
        QStringList sets;
        QVariantList valores;
        for (const auto &[c, v] : colunas) {
            sets << c + u" = ?"_s;
            valores << sql::bind(sql::fit(u"T_CLI"_s, c, v));
        }
        valores << cdcli << d.value(u"CDEMP"_s).toInt();
        if (m_session.command(u"UPDATE T_CLI SET %1 WHERE CDCLI = ? AND CDEMP = ?"_s.arg(sets.join(u", "_s)), valores)
            != 1)
            throw Error(u"O cliente %1 não foi encontrado para gravar: nada foi alterado."_s.arg(cdcli));
    }
    const QString cep = texto(d, "CEPCLI").trimmed();
    if (!cep.isEmpty() && !m_session.scalar(u"SELECT 1 FROM T_CEP WHERE CEP = ?"_s, {cep}).isValid()) {
        // The postal code is a convenience for later searches: its failure
        // leaves the customer saved.
        try {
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

int GravarReceita(Session &s, const Receita &r, const QString &usuario, const QDateTime &agora)
{
    if (r.numloja <= 0)
        throw Error(u"Informe qual a número da loja antes de salvar o registro!"_s);
    sql::Columns colunas{{u"CODCLI"_s, r.codcli},
                         {u"DATAMOV"_s, QDateTime(agora.date(), QTime(0, 0))},
                         {u"HORAMOV"_s, agora},
                         {u"NUMLOJA"_s, r.numloja}};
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
        valores << numero;
        if (s.command(u"UPDATE T_RECEITAS SET %1 WHERE AUTOCOD = ?"_s.arg(sets.join(u", "_s)), valores) != 1)
            throw Error(u"Receita não existente ou cadastrada para outro Cliente!"_s);
    }
    tx.commit();
    return numero;
}

QList<Receita> ReceitasDoCliente(Session &s, int codcli, int numero)
{
    QString sql = u"SELECT AUTOCOD, CODCLI, NUMLOJA, DOUTOR, OBS, ADIC, ADICESQ, %1 FROM T_RECEITAS WHERE CODCLI = ?"_s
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
        r.numloja = Currency::fromVariant(q.value(2)).roundedHalfAwayFromZero(0).raw() / Currency::Scale;
        r.doutor = q.value(3).toString().trimmed();
        r.obs = q.value(4).toString().trimmed();
        r.adic = Currency::fromVariant(q.value(5));
        r.adicesq = Currency::fromVariant(q.value(6));
        for (int i = 0; i < ColunasDaRefracao().size(); ++i)
            r.valores[ColunasDaRefracao()[i]] = Currency::fromVariant(q.value(7 + i));
        l << r;
    }
    return l;
}

} // namespace vx::registers
