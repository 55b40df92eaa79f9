-- The clans' rooms: one for each clan, named by the room prefix and the clan id. Only a member of the clan enters,
-- and only under the nickname of the user id that logged in, which is what the game reads a sender by. The game
-- server is asked at each join, and tells this module of every change of a player's clan, which sets the player's
-- affiliation: in a members-only room, losing it puts the player out at once. Message bodies are never read.

local st = require "util.stanza";
local async = require "util.async";
local http = require "net.http";
local json = require "util.json";
local jid = require "util.jid";
local promise = require "util.promise";
local timer = require "util.timer";

local muc = module:depends("muc");
module:depends("http");

local game_server = assert(module:get_option_string("tivro_game_server"), "tivro_game_server is not set");
local secret = assert(module:get_option_string("tivro_secret"), "tivro_secret is not set");
local user_host = assert(module:get_option_string("tivro_user_host"), "tivro_user_host is not set");
local room_prefix = module:get_option_string("tivro_room_prefix", "prod_");
local answer_seconds = module:get_option_number("tivro_answer_seconds", 5);
local journal = module:get_option_boolean("tivro_journal", false);

local function clan_of_room(room_jid)
	local node = jid.node(room_jid);
	local clan = node and node:sub(1, #room_prefix) == room_prefix and node:sub(#room_prefix + 1);
	return clan and clan:match("^[1-9]%d*$") and tonumber(clan);
end

local function post(path, content)
	return http.request(game_server .. path, {
		method = "POST";
		body = json.encode(content);
		headers = { ["Content-Type"] = "application/json"; ["X-Chat-Secret"] = secret };
	});
end

local function ask_game_server(path, question)
	local late = promise.new(function (_, reject)
		timer.add_task(answer_seconds, function () reject("no answer in time"); end);
	end);
	return promise.race({ post(path, question), late }):next(function (response)
		if response.code ~= 200 then
			return promise.reject("status " .. tostring(response.code));
		end
		return json.decode(response.body);
	end);
end

local function refuse(event, kind, condition, text)
	event.origin.send(st.error_reply(event.stanza, kind, condition, text, event.room.jid));
	return true;
end

-- Rooms other than the clans' are never made.
module:hook("muc-room-pre-create", function (event)
	if not clan_of_room(event.room.jid) then
		return refuse(event, "cancel", "not-allowed", "There is a room for each clan, and no other.");
	end
end, 10);

-- Whoever makes a clan's room by joining it first is a member like the others: the game server decides who belongs.
module:hook("muc-occupant-joined", function (event)
	local room, bare = event.room, event.occupant.bare_jid;
	if room:get_affiliation(bare) == "owner" then
		room:set_affiliation(true, bare, "member");
	end
end);

module:hook("muc-occupant-pre-join", function (event)
	local room, from = event.room, event.stanza.attr.from;
	local user, host = jid.split(from);
	local clan = clan_of_room(room.jid);
	if host ~= user_host or not user or not user:match("^[1-9]%d*$") or not clan then
		return refuse(event, "cancel", "not-allowed", "Only players enter the clans' rooms.");
	end
	if jid.resource(event.occupant.nick) ~= user then
		return refuse(event, "modify", "not-acceptable", "The nickname is the player's user id.");
	end
	local answer, err = async.wait_for(ask_game_server("/chat/member", { user_id = tonumber(user); clan_id = clan }));
	if not answer then
		module:log("warn", "The game server did not say whether %s is in clan %d: %s", user, clan, tostring(err));
		return refuse(event, "wait", "remote-server-timeout", "The game server did not answer.");
	end
	if answer.member ~= true then
		if room:get_affiliation(from) then
			room:set_affiliation(true, jid.bare(from), nil, "Not a member of the clan");
		end
		return refuse(event, "auth", "registration-required", "Only the clan's members enter its room.");
	end
	if room:get_affiliation(from) ~= "member" then
		room:set_affiliation(true, jid.bare(from), "member");
	end
	-- The room gave the joining occupant its role before asking us, by the affiliation as it was then.
	if not event.occupant.role then
		event.occupant.role = room:get_default_role("member");
	end
end, 20);

module:hook("muc-occupant-pre-change", function (event)
	if jid.resource(event.dest_occupant.nick) ~= jid.resource(event.orig_occupant.nick) then
		event.origin.send(st.error_reply(event.stanza, "modify", "not-acceptable", "Nicknames do not change.",
			event.room.jid));
		return true;
	end
end, 20);

-- The journal is told of the messages in the room's order, one post at a time: each post has its own connection, and
-- the game server may well serve a later one first. The messages that come while a post is on its way go together in
-- the next, so that a busy room's journal keeps up with the room rather than falling ever further behind it.
local journal_waiting, journal_posting = {}, false;

local function post_to_journal()
	if journal_posting or #journal_waiting == 0 then
		return;
	end
	local entries = journal_waiting;
	journal_waiting, journal_posting = {}, true;
	post("/chat/journal", { entries = entries }):catch(function (err)
		module:log("warn", "The journal missed %d messages of %s: %s", #entries, entries[1].room, tostring(err));
	end):finally(function ()
		journal_posting = false;
		post_to_journal();
	end);
end

local function tell_journal(entry)
	journal_waiting[#journal_waiting + 1] = entry;
	post_to_journal();
end

if journal then
	module:hook("muc-broadcast-message", function (event)
		local stanza = event.stanza;
		if stanza.attr.type == "groupchat" and stanza:get_child("body") then
			tell_journal({
				room = jid.node(event.room.jid);
				nickname = jid.resource(stanza.attr.from) or "";
				body = stanza:get_child_text("body");
			});
		end
	end);
end

-- The scripted mates of a crowd, which load a room to measure the game in a busy chat, log in under the resource
-- "crowd" and read nothing but their own messages coming back: those are all they are passed. Fifty copies of every
-- message for them took this server's one processor more than once over at the crowd's pace, before the players in
-- the room had theirs. Runs after the room's history, its archive and the journal have had the message.
local crowd_resource = "crowd";

local function only_in_a_crowd(occupant)
	for real_jid in occupant:each_session() do
		if jid.resource(real_jid) ~= crowd_resource then
			return false;
		end
	end
	return true;
end

module:hook("muc-broadcast-message", function (event)
	local sender = event.stanza.attr.from;
	event.room:broadcast(event.stanza, function (nick, occupant)
		return nick == sender or not only_in_a_crowd(occupant);
	end);
	return true;
end, -1000);

local function authorised(request)
	return request.headers.x_chat_secret == secret;
end

local function read_request(event)
	local request, response = event.request, event.response;
	if not authorised(request) then
		response.status_code = 403;
		return nil;
	end
	local content = json.decode(request.body or "");
	if type(content) ~= "table" then
		response.status_code = 400;
		return nil;
	end
	return content;
end

-- Told by the game server that a player joined or left a clan.
local function membership(event)
	local content = read_request(event);
	if not content then return event.response.status_code; end
	local clan, user = tonumber(content.clan_id), tonumber(content.user_id);
	if not clan or not user or clan < 1 or user < 1 then return 400; end
	local room = muc.get_room_from_jid(room_prefix .. clan .. "@" .. module.host);
	if room then
		local player = jid.join(tostring(math.floor(user)), user_host);
		room:set_affiliation(true, player, content.member and "member" or nil,
			content.member and nil or "No longer a member of the clan");
	end
	return 204;
end

-- Ends a player's streams as a broken connection would: no error, no conflict.
local function drop(event)
	local content = read_request(event);
	if not content then return event.response.status_code; end
	local user = tonumber(content.user_id);
	local account = user and prosody.hosts[user_host].sessions[tostring(math.floor(user))];
	local count = 0;
	for _, session in pairs(account and account.sessions or {}) do
		session:close();
		count = count + 1;
	end
	return json.encode({ dropped = count });
end

module:provides("http", {
	default_path = "/tivro";
	route = {
		["POST /membership"] = membership;
		["POST /drop"] = drop;
	};
});
