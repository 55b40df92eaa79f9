-- Logs players in by the game's own session: the user id is the account, the session id the password. The game
-- server is asked whether that session is open for that user, as it checks the "sid" of an action. No answer within
-- the time allowed refuses the login.

local new_sasl = require "util.sasl".new;
local async = require "util.async";
local http = require "net.http";
local json = require "util.json";
local promise = require "util.promise";
local timer = require "util.timer";

local game_server = assert(module:get_option_string("tivro_game_server"), "tivro_game_server is not set");
local secret = assert(module:get_option_string("tivro_secret"), "tivro_secret is not set");
local answer_seconds = module:get_option_number("tivro_answer_seconds", 5);

local provider = { name = "tivro" };

-- Resolves to the parsed reply of the game server, or rejects after the time allowed.
local function ask_game_server(path, question)
	local reply = http.request(game_server .. path, {
		method = "POST";
		body = json.encode(question);
		headers = { ["Content-Type"] = "application/json"; ["X-Chat-Secret"] = secret };
	});
	local late = promise.new(function (_, reject)
		timer.add_task(answer_seconds, function () reject("no answer in time"); end);
	end);
	return promise.race({ reply, late }):next(function (response)
		if response.code ~= 200 then
			return promise.reject("status " .. tostring(response.code));
		end
		return json.decode(response.body);
	end);
end

function provider.test_password(username, password)
	if not username:match("^[1-9]%d*$") or password == "" then
		return nil, "not-authorized";
	end
	local answer, err = async.wait_for(ask_game_server("/chat/session", { user_id = tonumber(username); sid = password }));
	if not answer then
		module:log("warn", "The game server did not confirm the session of %s: %s", username, tostring(err));
		return nil, "not-authorized";
	end
	if answer.open ~= true then
		return nil, "not-authorized";
	end
	return true;
end

function provider.user_exists(username)
	return username:match("^[1-9]%d*$") ~= nil;
end

function provider.set_password() return nil, "The game keeps the sessions."; end
function provider.create_user() return nil, "Players are made by the game."; end
function provider.delete_user() return nil, "Players are made by the game."; end
function provider.users() return function () return nil; end; end

function provider.get_sasl_handler()
	return new_sasl(module.host, {
		plain_test = function (_, username, password)
			return provider.test_password(username, password) == true, true;
		end;
	});
end

module:provides("auth", provider);
