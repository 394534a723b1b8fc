#include "registers/customers/CadastroDeCliente.h"

#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

std::optional<TT_CLI> CadastroDeCliente::Carregar(int cdcli)
{
    if (!m_session.scalar(u"SELECT 1 FROM t_cli WHERE cdcli = ? AND isdeleted = ?"_s, {cdcli, false}).isValid())
        return std::nullopt;
    return *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(m_session)).Find(cdcli);
}

bool CadastroDeCliente::Apagado(int cdcli)
{
    return m_session.scalar(u"SELECT 1 FROM t_cli WHERE cdcli = ? AND isdeleted = ?"_s, {cdcli, true}).isValid();
}

bool CadastroDeCliente::MesmoNomeEDocumento(const QString &nome, const QString &documento)
{
    return m_session.scalar(u"SELECT 1 FROM t_cli WHERE trim(decli) = ? AND cnpj_cpfcli = ?"_s,
                            {nome.trimmed(), documento.trimmed()})
        .isValid();
}

TT_CLI CadastroDeCliente::Novo(const TT_EMP &empresa, const QString &usuario, const QDate &dataDeTrabalho)
{
    TT_CLI c;
    c.setField(u"USUCADCLI", usuario);
    c.setField(u"DATACADCLI", QDateTime(dataDeTrabalho, QTime(0, 0)));
    c.setField(u"DDDCLI", empresa.field(u"DDDEMP").toString().trimmed());
    c.setField(u"ATIVOCLI", u"S"_s);
    c.setField(u"TIPOCLI", u"F"_s);
    c.setField(u"UFEMISRG_IE", empresa.field(u"ESTEMP").toString().trimmed());
    c.setField(u"ESTCLI", empresa.field(u"ESTEMP").toString().trimmed());
    c.setField(u"CIDCLI", empresa.field(u"CIDEMP").toString().trimmed());
    c.setField(u"BAICLI", empresa.field(u"BAIEMP").toString().trimmed());
    c.setField(u"CEPCLI", empresa.field(u"CEPEMP").toString().trimmed());
    return c;
}

namespace {

void copiar(TT_CLI &c, const char *const para[6])
{
    const QString rua = c.field(u"ENDCLI").toString() + u' ' + c.field(u"NUMCLI").toString();
    c.setField(QString::fromLatin1(para[0]), rua);
    const char *const de[] = {"BAICLI", "CIDCLI", "ESTCLI", "CEPCLI", "COMPCLI"};
    for (int i = 0; i < 5; ++i)
        c.setField(QString::fromLatin1(para[i + 1]), c.field(QString::fromLatin1(de[i])));
}

} // namespace

void CadastroDeCliente::OMesmoEntrega(TT_CLI &c)
{
    static const char *const para[6] = {"ENDENT", "BAIENT", "CIDENT", "ESTENT", "CEPENT", "COMENT"};
    copiar(c, para);
}

void CadastroDeCliente::OMesmoCobranca(TT_CLI &c)
{
    static const char *const para[6] = {"ENDCOB", "BAICOB", "CIDCOB", "ESTCOB", "CEPCOB", "COMPCOB"};
    copiar(c, para);
    c.setField(u"REFCOB", c.field(u"PREFCLI"));
}

void CadastroDeCliente::CepGenerico(TT_CLI &c, bool consumidorFinal)
{
    c.setField(u"ENDCLI", QString());
    if (consumidorFinal)
        return;
    for (const char *campo : {"NUMCLI", "ESTCLI", "CIDCLI", "BAICLI"})
        c.setField(QString::fromLatin1(campo), QString());
}

void CadastroDeCliente::Excluir(int cdcli, int cdemp, const QString &usuario, const QString &hostname)
{
    const int marcadas = m_session.command(
        u"UPDATE t_cli SET isdeleted = ?, usucadcli = ?, hostname = ?, ativocli = 'N', updatedat = %1 "
        "WHERE cdcli = ? AND cdemp = ? AND NOT EXISTS (SELECT 1 FROM t_vendas v WHERE v.cdcli_v = ? AND v.empcli = ?)"_s
            .arg(m_session.dialect().now()),
        {true, usuario, hostname, cdcli, cdemp, cdcli, cdemp});
    if (marcadas > 0)
        return;
    if (m_session.scalar(u"SELECT 1 FROM t_vendas WHERE cdcli_v = ? AND empcli = ?"_s, {cdcli, cdemp}).isValid())
        throw Error(u"Erro!, Existe movimento para este cliente!"_s);
    throw Error(u"Cliente não encontrado pode ter sido cadastrado em outra empresa!!!"_s);
}

} // namespace vx::registers
