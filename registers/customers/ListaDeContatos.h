#pragma once

#include "core/util/VendrixForward.h"
#include "registers/customers/AtendimentoTelefonico.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::registers {

// One telemarketing contact as the list shows it.
struct LinhaDoContato
{
    int cdcont = 0, cdemp = 0, nrorc = 0, emporc = 0;
    QString decont, dddcont, fonecont, emailcont, obscont, porQuem, codusu, cidade, uf, st, celular, loja, motivo,
        hrAgend, operador, grupocli, midia, status;
    QDateTime dtRetorno, dtContato;
    QDateTime nvHora; // the moment the contact was put off to; the return day when it has none
    int dias = 0; // days the return is overdue, 0 when it is today or later

    // Red: open and more than two days overdue; blue: rescheduled.
    QColor Cor() const;
};

struct FiltroDosContatos
{
    QDate inicio, fim;
    bool fimPeloRetorno = true; // "Retorno"; otherwise "Ligação" bounds the end by the contact date
    QString st, consultor, cidade, empresa, fone, celular, loja, nome, midia, status, grupo, motivo;
    int nrorc = 0, emporc = 0; // when set, every contact about that quote of that company, whoever took it
};

// "Lista de Contatos": the follow-up of the telemarketing contacts.
class ListaDeContatos
{
public:
    ListaDeContatos(Session &session, VisaoDaAgenda visao) : m_session(session), m_visao(std::move(visao)) {}

    // Open contacts always pass the start of the period.
    QList<LinhaDoContato> Consultar(const FiltroDosContatos &f, QDate hoje);
    QStringList Consultores(QDate inicio, QDate fim);
    QStringList Motivos(QDate inicio, QDate fim);
    // The name of a phone: an earlier contact's, else a customer's.
    QString NomeDoTelefone(const QString &fone);

    // "RELATÓRIO DO TELEMARKETING".
    // `logotipo`, the company's logo, heads the page when there is one.
    static std::unique_ptr<report::Report> Relatorio(const QList<LinhaDoContato> &linhas, QDate inicio, QDate fim,
                                                     const QImage &logotipo = {});

private:
    QString visibilidade(QVariantList &valores) const;
    Session &m_session;
    VisaoDaAgenda m_visao;
};

} // namespace vx::registers
