#include "core/db/ArredondamentoDoSQLite.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace vx {

namespace {

constexpr std::int64_t MaiorInteiro = INT64_MAX;

// The double SQLite reads from a decimal text "[-]digits[.digits]": the
// significand kept to what fits in 64 bits, trailing zeros taken off the
// decimal places, then divided by the power of ten in long double. This is
// how SQLite reads the text its ROUND prints, so the same text gives the
// same double here (a correctly rounded reading would differ from it now
// and then: the long double quotient is rounded twice).
double LerComoOSQLite(const char *z)
{
    bool negativo = false;
    if (*z == '-') {
        negativo = true;
        ++z;
    } else if (*z == '+') {
        ++z;
    }
    std::int64_t s = 0;
    int d = 0;
    for (; *z >= '0' && *z <= '9'; ++z) {
        s = s * 10 + (*z - '0');
        if (s >= (MaiorInteiro - 9) / 10) {
            for (++z; *z >= '0' && *z <= '9'; ++z)
                ++d;
            break;
        }
    }
    if (*z == '.')
        for (++z; *z >= '0' && *z <= '9'; ++z)
            if (s < (MaiorInteiro - 9) / 10) {
                s = s * 10 + (*z - '0');
                --d;
            }
    int e = d;
    int sinalDoExpoente = 1;
    if (e < 0) {
        sinalDoExpoente = -1;
        e = -e;
    }
    if (s == 0)
        return negativo ? -0.0 : 0.0;
    while (e > 0) {
        if (sinalDoExpoente > 0) {
            if (s >= MaiorInteiro / 10)
                break;
            s *= 10;
        } else {
            if (s % 10 != 0)
                break;
            s /= 10;
        }
        --e;
    }
    if (negativo)
        s = -s;
    if (e == 0)
        return double(s);
    long double escala = 1.0L;
    while (e % 22) {
        escala *= 1.0e+1L;
        e -= 1;
    }
    while (e > 0) {
        escala *= 1.0e+22L;
        e -= 22;
    }
    return sinalDoExpoente < 0 ? double(static_cast<long double>(s) / escala)
                               : double(static_cast<long double>(s) * escala);
}

// The double of the decimal digits `digitos` with `casas` of them after
// the point, as LerComoOSQLite reads their text.
double DosDigitos(bool negativo, std::uint64_t digitos, int casas)
{
    if (digitos == 0)
        return negativo ? -0.0 : 0.0;
    while (casas > 0 && digitos % 10 == 0) {
        digitos /= 10;
        --casas;
    }
    const std::int64_t s = negativo ? -std::int64_t(digitos) : std::int64_t(digitos);
    if (casas == 0)
        return double(s);
    long double escala = 1.0L;
    for (; casas > 0; --casas)
        escala *= 1.0e+1L;
    return double(static_cast<long double>(s) / escala);
}

// The digits SQLite prints for |r| with `casas` decimals, without printing:
// |r| * 10^casas + 1/2, cut to an integer. Its printing works in long
// double and adds a little more than a half (a nudge of about 3e-16 of the
// value), so the cut is trusted only where the value lies clear of the next
// integer by much more than those errors and that nudge; elsewhere false.
bool DigitosSemImprimir(double a, int casas, std::uint64_t &digitos)
{
    static const long double potencias[] = {1e0L, 1e1L, 1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                            1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
    if (casas < 1 || casas > 18)
        return false;
    const long double y = static_cast<long double>(a) * potencias[casas] + 0.5L;
    if (!(y < 1e14L))
        return false;
    const auto inteiro = static_cast<std::uint64_t>(y);
    const long double fracao = y - static_cast<long double>(inteiro);
    const long double folga = 1e-4L + y * 1e-15L;
    if (fracao <= folga || fracao >= 1.0L - folga)
        return false;
    digitos = inteiro;
    return true;
}

// ROUND(r, casas) as SQLite works it out; false only when the memory for
// its text ran out.
bool Arredondar(double r, int casas, double &resultado)
{
    // Beyond 2^52 a double has no fraction left to round.
    if (r < -4503599627370496.0 || r > 4503599627370496.0) {
        resultado = r;
        return true;
    }
    if (casas == 0) {
        resultado = double(std::int64_t(r + (r < 0 ? -0.5 : +0.5)));
        return true;
    }
    std::uint64_t digitos = 0;
    if (DigitosSemImprimir(r < 0.0 ? -r : r, casas, digitos)) {
        resultado = DosDigitos(r < 0.0, digitos, casas);
        return true;
    }
    char *texto = sqlite3_mprintf("%.*f", casas, r);
    if (!texto)
        return false;
    resultado = LerComoOSQLite(texto);
    sqlite3_free(texto);
    return true;
}

// vx_round(x) and vx_round(x, n): NULL for a NULL argument, the value read
// as a double as ROUND reads it (text by its leading number), n cut to 0..30.
void funcaoDeArredondamento(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    int casas = 0;
    if (argc == 2) {
        if (sqlite3_value_type(argv[1]) == SQLITE_NULL)
            return;
        casas = sqlite3_value_int(argv[1]);
        if (casas > 30)
            casas = 30;
        if (casas < 0)
            casas = 0;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    double resultado = 0;
    if (Arredondar(sqlite3_value_double(argv[0]), casas, resultado))
        sqlite3_result_double(ctx, resultado);
    else
        sqlite3_result_error_nomem(ctx);
}

// CAST(r AS INTEGER) of a double: the nearest end of the 64-bit range
// beyond it, else its integer part.
std::int64_t InteiroComoOSQLite(double r)
{
    if (r <= double(INT64_MIN))
        return INT64_MIN;
    if (r >= double(INT64_MAX))
        return INT64_MAX;
    return std::int64_t(r);
}

// x * fator (a positive integer) as SQLite multiplies, read as the double
// its ROUND then reads: integers as integers unless the product leaves 64
// bits, then as doubles; a double as a double. False for NULL, text and
// blobs (`nulo` tells which): SQLite reads text as a number by rules of its
// own, so the caller has SQLite work that out.
bool MultiplicadoComoOSQLite(sqlite3_value *x, std::int64_t fator, double &r, bool &nulo)
{
    nulo = false;
    switch (sqlite3_value_type(x)) {
    case SQLITE_INTEGER: {
        const std::int64_t i = sqlite3_value_int64(x);
        std::int64_t produto = 0;
        r = __builtin_mul_overflow(i, fator, &produto) ? double(i) * double(fator) : double(produto);
        return true;
    }
    case SQLITE_FLOAT:
        r = sqlite3_value_double(x) * double(fator);
        return true;
    case SQLITE_NULL:
        nulo = true;
        return false;
    default:
        return false;
    }
}

// The value of the one-parameter statement `sql` for `x`, worked out by
// SQLite on the function's own connection.
void PeloProprioSQLite(sqlite3_context *ctx, const char *sql, sqlite3_value *x)
{
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_value(st, 1, x);
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else
        sqlite3_result_error(ctx, sqlite3_errmsg(db), -1);
    sqlite3_finalize(st);
}

// x * fator for a function whose whole expression is `sql` (over ?1):
// false when the result is already given (NULL for NULL, SQLite's own for
// text and blobs).
bool Multiplicado(sqlite3_context *ctx, sqlite3_value *x, std::int64_t fator, const char *sql, double &r)
{
    bool nulo = false;
    if (MultiplicadoComoOSQLite(x, fator, r, nulo))
        return true;
    if (!nulo)
        PeloProprioSQLite(ctx, sql, x);
    return false;
}

// vx_exato(x): what CAST(ROUND((x) * 10000) AS INTEGER) gives, an amount in
// whole ten-thousandths, in one call instead of three steps.
void funcaoExato(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double r = 0;
    if (!Multiplicado(ctx, argv[0], 10000, "SELECT CAST(ROUND((?1) * 10000) AS INTEGER)", r))
        return;
    double arredondado = 0;
    Arredondar(r, 0, arredondado);
    sqlite3_result_int64(ctx, InteiroComoOSQLite(arredondado));
}

// vx_corte(x): what (CAST(ROUND((x) * 100, 6) AS INTEGER) / 100.0) gives,
// the amount cut to cents once its representation noise is cleared.
void funcaoCorte(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double r = 0;
    if (!Multiplicado(ctx, argv[0], 100, "SELECT (CAST(ROUND((?1) * 100, 6) AS INTEGER) / 100.0)", r))
        return;
    double arredondado = 0;
    if (!Arredondar(r, 6, arredondado)) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    sqlite3_result_double(ctx, double(InteiroComoOSQLite(arredondado)) / 100.0);
}

} // namespace

double ArredondarComoOSQLite(double r, int casas)
{
    double resultado = r;
    Arredondar(r, casas, resultado);
    return resultado;
}

int RegistrarArredondamento(sqlite3 *db)
{
    int rc = SQLITE_OK;
    for (int argumentos : {1, 2})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, FuncaoDeArredondamento, argumentos,
                                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                            &funcaoDeArredondamento, nullptr, nullptr, nullptr);
    for (auto [nome, funcao] : {std::pair{FuncaoDosDecimosDeMilesimo, &funcaoExato}, std::pair{FuncaoDoCorte, &funcaoCorte}})
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function_v2(db, nome, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                            funcao, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace vx
