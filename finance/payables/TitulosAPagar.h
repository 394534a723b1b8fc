#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::finance {

// One payable title (t_pag) as the entry, the settlement and the query
// read it, with its supplier's register row.
struct TituloAPagar
{
    int autocod = 0;
    int cdemp = 0;
    // The company the title was read with: an edit is written to that row.
    int cdempLido = 0;
    QString cdtit, seqtit;
    int cdfor = 0;
    int empfor = 0;
    QString cdpor;
    QDate dtreg, ventit, dtche;
    Currency valtit, jurdia, mulven, totjuros, vloficio, outdesp, vldesc, pctit;
    QString statit, obstit, barcode, numnf;
    int codred = 0;
    int pedcom = 0;
    int diasprost = 0;
    // The supplier (t_for of cdfor, empfor).
    QString defor, fant, cnpjcpf, inscrg, cep, endereco, cidade, bairro, estado;
};

std::optional<TituloAPagar> TituloAPagarPorChave(Session &session, int autocod, int cdemp);
// The first open title with that number, instalment and supplier whose
// supplier register is of company `empfor`; with `empfor` 0 any.
std::optional<TituloAPagar> TituloAPagarRepetido(Session &session, const QString &cdtit, const QString &seqtit,
                                                 int cdfor, int empfor);
// Another title that already carries the bar code.
std::optional<TituloAPagar> TituloAPagarPeloCodigoDeBarras(Session &session, const QString &barcode);

// What the settlement and the query charge on a title at a date:
//   dias    = days from the due date, 0 when not late;
//   juros   = dias × jurdia (an amount per day), rounded once to cents;
//   total   = valtit − pctit (+ fine + interest when late) + fees + other
//             expenses − discount.
struct EncargosAPagar
{
    qint64 dias = 0;
    Currency juros, multa, oficio, outras, desconto;
    Currency total;
};
Currency JurosAPagar(Currency jurdia, qint64 dias);
// The total with the charges as they are (typed ones included).
Currency TotalAPagar(const TituloAPagar &titulo, const EncargosAPagar &encargos);
// The charges of the title's own figures at `data`.
EncargosAPagar CalcularEncargosAPagar(const TituloAPagar &titulo, const QDate &data);

// The box a refusal of the entry points at.
enum class CampoDoTitulo { Empresa, Fornecedor, Titulo, Parcela, Valor, Vencimento, Conta, Quantidade, Intervalo };

class RecusaDoTitulo : public std::exception
{
public:
    RecusaDoTitulo(CampoDoTitulo campo, QString mensagem) : m_campo(campo), m_mensagem(std::move(mensagem)) {}
    CampoDoTitulo campo() const { return m_campo; }
    const QString &mensagem() const { return m_mensagem; }
    const char *what() const noexcept override { return "RecusaDoTitulo"; }

private:
    CampoDoTitulo m_campo;
    QString m_mensagem;
};

// Who writes a title.
struct AutorDoTitulo
{
    QString usuario; // upper case
};

// The checks of "Salvar", in the screen's order; throws RecusaDoTitulo.
void ValidarTituloAPagar(Session &session, const TituloAPagar &titulo);

// Inserts a new title (autocod 0) open and returns its key; or updates the
// open title read (autocod, cdempLido). An edit that finds the title no
// longer open (paid or cancelled elsewhere) is refused with a message and
// writes nothing; so is one that changes its company.
int GravarTituloAPagar(Session &session, const TituloAPagar &titulo, const AutorDoTitulo &autor);

// The due dates of `quantidade` instalments from `primeiro`: every
// `intervalo` days, or with `diaFixo` on the day of `primeiro` of each
// following month (a day the month lacks becomes its last, above 28 in
// February 28), a Saturday or Sunday moved to the Monday; the first keeps
// its date.
QList<QDate> VencimentosDasParcelas(const QDate &primeiro, int quantidade, int intervalo, bool diaFixo);

// "Inclusão em Lote": the count and the interval as typed (whole numbers,
// at least one instalment), the company, then every instalment "i/n" of the
// model's value in one transaction, stamped with the database's time.
// Returns the keys.
QList<int> GerarParcelasAPagar(Session &session, const TituloAPagar &modelo, const QString &quantidade,
                               const QString &intervalo, bool diaFixo, const AutorDoTitulo &autor);

} // namespace vx::finance
